#pragma once
// The shape every call of the catalogue shares. A call class states, in one
// table entry (kEntry), its class name, its path, when it takes the session and
// its request parameters; its reply members come from the member parts it is
// built from (player, dynamicData, gameData, rankingData, prizes, message)
// plus its own (VisitOwn).
//
//   class CallCheckLink : public CatalogueCall<CallCheckLink, WithPlayer> {
//   public:
//       static constexpr ParamEntry kParams[] = {{"id"}};
//       static constexpr CallEntry kEntry{"CallCheckLink", "User/CheckLink", SessionRule::AtCreation, kParams};
//   };
//
//   auto call = callFactory->Create<CallCheckLink>();
//   call->Set("id", userId);
//
// Set takes a parameter by its name or by its setter's name ("StaticId" for
// "templateId"), converts the value to the parameter's kind (an integer for a
// decimal text becomes its digits) and adds it once or with replacement, as
// the table says. A name the table lacks, or a value of the wrong kind, is a
// misuse (std::invalid_argument).
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/GachaRecords.h"
#include "kernel/json/JsonModelRef.h"
#include "server/CoreServerSettings.h"
#include "server/account/UserModel.h"
#include "server/calls/CallBase.h"
#include "server/calls/CallFactory.h"
#include "server/calls/CallRecords.h"

namespace server {

enum class SessionRule { AtCreation, AtSend, Never };
enum class ParamKind { Text, Int, Number, Bool, DecimalText, TextMap, TextArray };

struct ParamEntry {
    std::string_view name;
    ParamKind kind = ParamKind::Text;
    bool once = false;
    std::string_view setter = {};  // the setter's name where it differs from the parameter's
};

struct CallEntry {
    std::string_view className;
    std::string_view path;
    SessionRule session = SessionRule::AtCreation;
    std::span<const ParamEntry> params = {};
    std::span<const ParamEntry> baseParams = {};  // those of the service's base call, first
    bool publishesPrizes = false;                // EventGachaCallSuccessful before the common OK handling
};

// A value given to Set; the parameter's kind decides what it becomes.
struct ParamInput {
    ParamInput(std::string v) : value(std::move(v)) {}
    ParamInput(const char* v) : value(std::string(v)) {}
    template <std::integral I>
    requires(!std::is_same_v<I, bool>) ParamInput(I v) : value(static_cast<int64_t>(v)) {}
    ParamInput(float v) : value(static_cast<double>(v)) {}
    ParamInput(double v) : value(v) {}
    ParamInput(bool v) : value(v) {}
    ParamInput(std::map<std::string, std::string> v) : value(std::move(v)) {}
    ParamInput(std::vector<std::string> v) : value(std::move(v)) {}
    std::variant<std::string, int64_t, double, bool, std::map<std::string, std::string>, std::vector<std::string>>
        value;
};

// The parameter of an entry named by `nameOrSetter`; none when the entry lacks it.
const ParamEntry* FindParam(const CallEntry& entry, std::string_view nameOrSetter);
// The value in the parameter's kind; std::invalid_argument when it cannot be.
CallParameterValue ConvertParam(const CallEntry& entry, const ParamEntry& param, const ParamInput& input);

// ---- reply member parts ------------------------------------------------------

// "player": the local player's account, merged in place.
struct WithPlayer {
    std::shared_ptr<UserModel> player;
    void InjectMember(kernel::DiContainer& c) { player = c.TryResolve<UserModel>("localplayer"); }
    template <typename V>
    void VisitMember(V& v) {
        v("player", player, kernel::JsonMark::IgnoreNull);
    }
};

// "model": the account, under the name the item calls use.
struct WithAccountModel {
    std::shared_ptr<UserModel> model;
    void InjectMember(kernel::DiContainer& c) { model = c.TryResolve<UserModel>("localplayer"); }
    template <typename V>
    void VisitMember(V& v) {
        v("model", model, kernel::JsonMark::IgnoreNull);
    }
};

// A shared model bound under its member name, merged in place.
template <const char* Name>
struct WithSharedModel {
    kernel::JsonModelRef ref;
    void InjectMember(kernel::DiContainer& c) {
        if (auto bound = c.TryResolve<kernel::JsonModelRef>(Name)) ref = *bound;
    }
    template <typename V>
    void VisitMember(V& v) {
        v(Name, ref);
    }
};
inline constexpr char kDynamicData[] = "dynamicData";
inline constexpr char kGameData[] = "gameData";
inline constexpr char kRankingData[] = "rankingData";

struct WithDynamicData : WithSharedModel<kDynamicData> {
    kernel::JsonModelRef& dynamicData() { return ref; }
};
struct WithGameData : WithSharedModel<kGameData> {
    kernel::JsonModelRef& gameData() { return ref; }
};
struct WithRankingData : WithSharedModel<kRankingData> {
    kernel::JsonModelRef& rankingData() { return ref; }
};

struct WithPrizes {
    std::vector<corebase::GachaPrizesModel> prizes;
    void InjectMember(kernel::DiContainer&) {}
    template <typename V>
    void VisitMember(V& v) {
        v("prizes", prizes);
    }
};

struct WithMessage {
    std::string message;
    void InjectMember(kernel::DiContainer&) {}
    template <typename V>
    void VisitMember(V& v) {
        v("message", message);
    }
};

// ---- the call shape ----------------------------------------------------------

template <typename Self, typename... Members>
class CatalogueCall : public CallOf<Self>, public Members... {
public:
    using Factory = CallCreator<Self>;

    std::shared_ptr<CoreServerSettings> _serverSettings;

    void Inject(kernel::DiContainer& container) override {
        CallBase::Inject(container);
        _serverSettings = container.TryResolve<CoreServerSettings>();
        (Members::InjectMember(container), ...);
        this->SetCommand(std::string(Self::kEntry.path));
        if (Self::kEntry.session == SessionRule::AtCreation) this->AddParameter("session", Session());
        static_cast<Self*>(this)->OnCreated(container);
    }

    void Call(CallBase::Action onOk, CallBase::Action onFail) override {
        if (Self::kEntry.session == SessionRule::AtSend) this->AddParameter("session", Session());
        CallBase::Call(std::move(onOk), std::move(onFail));
    }

    void OnTerminatedOk() override {
        if constexpr (requires(Self& s) { s.prizes; }) {
            if (Self::kEntry.publishesPrizes && this->_messageBus)
                this->_messageBus->Notify(EventGachaCallSuccessful(static_cast<Self*>(this)->prizes));
        }
        CallBase::OnTerminatedOk();
    }

    // Sets a parameter of the table by its name or its setter's name.
    Self& Set(std::string_view nameOrSetter, const ParamInput& value) {
        const ParamEntry* param = FindParam(Self::kEntry, nameOrSetter);
        if (!param)
            throw std::invalid_argument(std::string(Self::kEntry.className) + " has no parameter '" +
                                        std::string(nameOrSetter) + "'; see its kEntry");
        CallParameterValue converted = ConvertParam(Self::kEntry, *param, value);
        if (param->once) this->AddParameterOnce(std::string(param->name), std::move(converted));
        else this->AddParameter(std::string(param->name), std::move(converted));
        return static_cast<Self&>(*this);
    }

    template <typename V>
    void Visit(V& v) {
        CallBase::Visit(v);
        (Members::VisitMember(v), ...);
        static_cast<Self*>(this)->VisitOwn(v);
    }

    // What a call class adds: its own reply members, and its step after creation.
    template <typename V>
    void VisitOwn(V&) {}
    void OnCreated(kernel::DiContainer&) {}

protected:
    std::string Session() const { return _serverSettings ? _serverSettings->session() : std::string(); }
};

// The base of the clan calls. Each takes the session when it is sent, not when
// it is made, so a clan call made before the login reply still carries it.
template <typename Self, typename... Members>
class CallSessionBinded : public CatalogueCall<Self, Members...> {
public:
    void Call(CallBase::Action onOk, CallBase::Action onFail) override {
        static_assert(Self::kEntry.session == SessionRule::AtSend, "a session-bound call takes the session when sent");
        CatalogueCall<Self, Members...>::Call(std::move(onOk), std::move(onFail));
    }
};

}  // namespace server
