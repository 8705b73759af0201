// The save loader: a local file or a server copy of any bytes, read and
// checked against the shipped game data, and when it is sound, written back
// and compared with a starter save by the choice rule.
#include "FuzzTarget.h"
#include "game/model/GameStaticModel.h"
#include "game/save/SaveModel.h"
#include "game/save/SaveSystem.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/Content.h"

namespace {

struct Loader {
    Loader() {
        auto document = platform::Content::ReadText(fuzz::ContentRoot(), "gamedata/GameData.json");
        if (document) data.Apply(json, *document);
    }
    kernel::JsonSystem json;
    quorvanta::GameStaticModel data;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static fuzz::QuietLog quiet;
    static Loader loader;
    std::string problem;
    auto save = quorvanta::SaveSystem::ParseSave(loader.json, &loader.data, fuzz::Text(bytes, size), &problem);
    if (!save) return 0;
    const std::string text = loader.json.SerializeObject(*save);
    auto again = quorvanta::SaveSystem::ParseSave(loader.json, &loader.data, text, &problem);
    if (!again) __builtin_trap();  // a sound record must read back
    const quorvanta::SaveModel starter = quorvanta::SaveModel::CreateStarterSave(save->type);
    quorvanta::SaveSystem rule;
    rule.IsRemoteSaveBetter(save.get(), &starter);
    rule.IsRemoteSaveBetter(&starter, save.get());
    return 0;
}
