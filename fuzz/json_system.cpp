// The JSON system's parse and populate over any text: new records read from
// it (the save record, generic trees, dynamic arrays, a map of records), the
// text populated into existing ones (the player account with its reactive
// properties and replaced maps, a record with lists), a dictionary merged,
// the game data applied; and the depth-limited reader and writer with the
// secret filter that rewrites every logged reply.
#include <map>
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "game/model/GameStaticModel.h"
#include "game/save/SaveModel.h"
#include "kernel/json/DynamicArray.h"
#include "kernel/json/JsonSystem.h"
#include "platform/text/JsonText.h"
#include "server/account/UserModel.h"
#include "server/security/SecretRedactor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static fuzz::QuietLog quiet;
    static kernel::JsonSystem json;
    static server::SecretRedactor redactor;
    const std::string_view text = fuzz::Text(bytes, size);

    if (auto save = json.DeserializeObject<quorvanta::SaveModel>(text)) json.SerializeObject(*save);
    if (auto tree = json.DeserializeObject<kernel::JsonTree>(text)) json.SerializeObject(*tree);
    if (auto array = json.DeserializeObject<kernel::DynamicArray>(text)) json.SerializeObject(*array);

    server::UserModel account;
    account.nick.SetValue("kept");
    if (json.PopulateObject(text, account)) json.SerializeObject(account);
    quorvanta::SaveFarmModel farm;
    farm.cropLevels = {0, 1};
    json.PopulateObject(text, farm);

    using Farms = std::map<std::string, quorvanta::SaveFarmModel>;
    Farms held = {{"a", farm}, {"b", {}}};
    if (auto incoming = json.DeserializeObject<Farms>(text)) json.PopulateDictionary(held, *incoming);

    quorvanta::GameStaticModel data;
    data.Apply(json, text);

    nlohmann::ordered_json parsed;
    if (platform::JsonText::Parse(text, parsed)) platform::JsonText::Dump(parsed);
    redactor.RedactJson(text);
    return 0;
}
