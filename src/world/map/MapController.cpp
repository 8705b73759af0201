/*
 * Fills the map's tree of anchors from the scene file: the map's own spots, the silos, and each
 * farm with its crops. Deserialize sizes the farm list, ReadFarm sizes the crop list inside each
 * farm, and RecordReader registers a callback for each named object that writes into the matching
 * anchor. Those callbacks hold references into the lists, so the lists must not be resized, nor
 * this component moved, until they have run.
 */
#include "world/map/MapController.h"

#include <nlohmann/json.hpp>

#include "platform/scene/SceneFields.h"

namespace quorvanta {

namespace {

using json = nlohmann::ordered_json;

// Reads the references of one record of the scene file; the targets are
// sized before any reference resolves, so they stay where they are.
class RecordReader {
public:
    // The reader keeps references to both arguments, so it must not outlive the record it reads.
    RecordReader(platform::SceneFields& fields, const json& record) : fields_(fields), record_(record) {}

    // A key that is missing or is not a string leaves the anchor as it was.
    void One(const char* key, Anchor& out) {
        auto it = record_.find(key);
        if (it != record_.end() && it->is_string())
            fields_.Reference(it->get<std::string>(), [&out](platform::GameObject* o) { out = o; });
    }
    void List(const char* key, std::vector<Anchor>& out) {
        auto it = record_.find(key);
        if (it == record_.end() || !it->is_array()) return;
        // One slot is made per entry, and an entry that is not a string leaves its slot empty.
        // With ["A", null, "B"], B still lands at index 2, so positions in the file and in the
        // list agree.
        out.assign(it->size(), Anchor());
        for (size_t i = 0; i < it->size(); ++i)
            if ((*it)[i].is_string())
                fields_.Reference((*it)[i].get<std::string>(), [&out, i](platform::GameObject* o) { out[i] = o; });
    }
    // The pointer leads into the record itself and is valid only as long as the record is; null
    // stands for a missing key or a value that is not an array.
    const json* Array(const char* key) const {
        auto it = record_.find(key);
        return it != record_.end() && it->is_array() ? &*it : nullptr;
    }

private:
    platform::SceneFields& fields_;
    const json& record_;
};

void ReadCrop(platform::SceneFields& fields, const json& record, MapCropModel& crop) {
    RecordReader r(fields, record);
    r.One("cropTransform", crop.cropTransform);
    r.List("managerSpotTransforms", crop.managerSpotTransforms);
    r.One("scarecrowTransform", crop.scarecrowTransform);
    r.List("workerSpotTransforms", crop.workerSpotTransforms);
    r.List("chefSpotTransforms", crop.chefSpotTransforms);
    r.List("plantTransforms", crop.plantTransforms);
}

void ReadFarm(platform::SceneFields& fields, const json& record, MapFarmModel& farm) {
    RecordReader r(fields, record);
    if (const json* crops = r.Array("crops")) {
        // The crops are created before any of them is read, because ReadCrop hands out references
        // to anchors inside them.
        farm.crops.assign(crops->size(), MapCropModel());
        for (size_t i = 0; i < crops->size(); ++i)
            if ((*crops)[i].is_object()) ReadCrop(fields, (*crops)[i], farm.crops[i]);
    }
    r.One("fullCropWarningTransform", farm.fullCropWarningTransform);
    r.One("laboratoryTransform", farm.laboratoryTransform);
    r.One("beltTransform", farm.beltTransform);
    r.One("buildFarmWarningTransform", farm.buildFarmWarningTransform);
    r.List("mayorSpotTransforms", farm.mayorSpotTransforms);
    r.List("scientistSpotTransform", farm.scientistSpotTransform);
    r.One("mechanicSpotTransform", farm.mechanicSpotTransform);
    r.One("eventCharacterSpotTransform", farm.eventCharacterSpotTransform);
    r.One("engineerSpotTransform", farm.engineerSpotTransform);
    r.List("roadTransforms", farm.roadTransforms);
    r.One("vehicleLineTransform", farm.vehicleLineTransform);
    r.One("fullVehicleWarningTransform", farm.fullVehicleWarningTransform);
    r.List("vehicleTransforms", farm.vehicleTransforms);
    r.List("truckTransforms", farm.truckTransforms);
    r.One("extractorTransform", farm.extractorTransform);
    r.One("doorTransform", farm.doorTransform);
}

}  // namespace

void MapController::Deserialize(platform::SceneFields& fields) {
    fields.Ref("gameCamera", gameCamera);
    fields.Ref("targetCropFx", targetCropFx);
    // The component's own fields read as one record (references are taken as text at once).
    json own = json::object();
    // Only keys the scene really has are copied, so the reader sees the others as missing and
    // leaves their anchors alone.
    for (const char* key : {"farmTransforms", "silosTransform", "moneyTransforms", "businessmanTransforms",
                            "stargateTransform", "mayorTutorialTransform", "mayorTutorialPrestigeTransform"})
        if (const json* v = fields.Raw(key)) own[key] = *v;
    RecordReader r(fields, own);
    r.List("farmTransforms", farmTransforms);
    r.One("silosTransform", silosTransform);
    r.List("moneyTransforms", moneyTransforms);
    r.List("businessmanTransforms", businessmanTransforms);
    r.One("stargateTransform", stargateTransform);
    r.One("mayorTutorialTransform", mayorTutorialTransform);
    r.One("mayorTutorialPrestigeTransform", mayorTutorialPrestigeTransform);
    // The silo list sits one level deeper in the file, so it needs a reader over its own record.
    if (const json* s = fields.Raw("silos"); s && s->is_object())
        RecordReader(fields, *s).List("siloTransforms", silos.siloTransforms);
    if (const json* f = fields.Raw("farms"); f && f->is_array()) {
        // The same sizing rule holds one level up: growing the list farm by farm could move farms
        // whose anchors are already awaited.
        farms.assign(f->size(), MapFarmModel());
        // An entry that is not an object still takes up a default farm, which keeps the farm
        // indexes in line with the file.
        for (size_t i = 0; i < f->size(); ++i)
            if ((*f)[i].is_object()) ReadFarm(fields, (*f)[i], farms[i]);
    }
}

}  // namespace quorvanta
