// The error records of the buildings rules engine: each names the failure's
// result code, the ids concerned and a message that says what went wrong.
#include <string>

#include "modules/buildings/BuildingsController.h"
#include "server/protocol/ErrorCodes.h"

namespace corebase {

namespace {

using Record = BuildingsController::Record;
using server::ErrorCodes;

// Fills in a failure record and returns it without filing it anywhere; callers pass the result on,
// as the production code does with Fail. The strings arrive by value and are moved in, so the
// record owns its copies and does not depend on the caller's ids staying alive. A free function
// cannot see the engine's clock, so the time has to be an argument.
Record Error(int code, int atTime, std::string instanceId, std::string templateId, std::string message) {
    auto record = std::make_shared<BuildingOperationRecord>();
    record->time = atTime;
    record->success = false;
    record->errorCode = code;
    record->message = std::move(message);
    // An id that does not apply is passed as an empty string, so a reader of the record must
    // expect either id to be blank.
    record->buildingDataId = std::move(instanceId);
    record->buildingTemplateId = std::move(templateId);
    return record;
}

}  // namespace

// The instance id stays blank since none is passed in, so the record alone does not tell which
// building pointed at the template.
Record BuildingsController::GenerateMissingTemplateError(const std::string& templateId, int atTime) {
    return Error(ErrorCodes::BuildingsInvalidTemplateId, atTime, "", templateId,
                 "Missing template with id " + templateId);
}

// The template id stays blank: a template is reached through its instance, so without the instance
// there is none to name. ProduceCombinedResourcesInternal reports this when GetData finds nothing.
Record BuildingsController::GenerateMissingDataError(const std::string& instanceId, int atTime) {
    return Error(ErrorCodes::BuildingsInvalidInstanceId, atTime, instanceId, "",
                 "Missing instance with id " + instanceId);
}

// The ids name the building that was refused, not the main building that is missing.
Record BuildingsController::GenerateMissingMainBuildingError(const std::string& instanceId,
                                                             const std::string& templateId, int atTime) {
    return Error(ErrorCodes::BuildingsMainBuildingMissing, atTime, instanceId, templateId,
                 "Missing main building to build " + instanceId + " with template " + templateId);
}

// The limit applies to the template; the instance is merely the one that was refused.
Record BuildingsController::GenerateMaxQuantityReachedError(const std::string& instanceId,
                                                            const std::string& templateId, int atTime) {
    return Error(ErrorCodes::BuildingsMaxQuantityReached, atTime, instanceId, templateId,
                 "Max amount of buildings of type " + templateId + " when building " + instanceId);
}

// The text names only the template, but the record still keeps the instance id for finding the
// building concerned.
Record BuildingsController::GenerateInvalidDefinitionError(const std::string& instanceId,
                                                           const std::string& templateId, int atTime) {
    return Error(ErrorCodes::BuildingsInvalidDefinition, atTime, instanceId, templateId,
                 "Building construction definition with template " + templateId + " is invalid.");
}

Record BuildingsController::GenerateMaxLevelReachedError(const std::string& instanceId,
                                                         const std::string& templateId, int atTime) {
    return Error(ErrorCodes::BuildingsMaxLevelReached, atTime, instanceId, templateId,
                 "Building " + instanceId + " with template " + templateId + " has reached max level.");
}

// BoostProductionInternal uses this too, when the premium stock is below the boost's cost: a cost
// of 50 with 49 in stock ends here, with 50 it does not.
Record BuildingsController::GenerateNoResourcesError(const std::string& instanceId, const std::string& templateId,
                                                     int atTime) {
    return Error(ErrorCodes::BuildingsNoResources, atTime, instanceId, templateId,
                 "Not enough resource to build " + instanceId + " with template " + templateId);
}

// The production code gives this when the hourly rate for the building's level is below 1, so a
// building can get it at one level and not at another.
Record BuildingsController::GenerateNoProductionError(const std::string& instanceId, const std::string& templateId,
                                                      int atTime) {
    return Error(ErrorCodes::BuildingsNoProduction, atTime, instanceId, templateId,
                 "Building " + instanceId + " with template " + templateId + " has no production defined.");
}

// In the production code this covers requests that do not fit the building: producing by the
// method for the other kind of template, or boosting while a boost is marked as running.
Record BuildingsController::GenerateInvalidOperationError(const std::string& instanceId,
                                                          const std::string& templateId, int atTime) {
    return Error(ErrorCodes::BuildingsInvalidOperation, atTime, instanceId, templateId,
                 "Invalid operation over " + instanceId + " with template " + templateId);
}

// Here too the ids are those of the building that asks, not of the main building whose level is
// too low.
Record BuildingsController::GenerateInvalidMainBuildingLevelError(const std::string& instanceId,
                                                                  const std::string& templateId, int atTime) {
    return Error(ErrorCodes::BuildingsInvalidMainBuildingLevel, atTime, instanceId, templateId,
                 "Main building level requirement not met by " + instanceId + " with template " + templateId);
}

// Without an atTime parameter the record takes the engine's `time` as it stands at the call. The
// template is blank because the refusal concerns the id alone.
Record BuildingsController::GenerateInvalidIdError(const std::string& instanceId) {
    return Error(ErrorCodes::BuildingsInvalidId, time, instanceId, "",
                 "Id " + instanceId + " is not valid for new buildings. It should contain at least a letter.");
}

Record BuildingsController::GenerateIdUsedError(const std::string& instanceId) {
    return Error(ErrorCodes::BuildingUsedId, time, instanceId, "",
                 "Id " + instanceId + " is already in use by another building. Use unique Ids.");
}

// Here the building's state stands in the way: the production code gives this while bIsBuilding is
// 1 or the level is below 0, so the same call may succeed later.
Record BuildingsController::GenerateInvalidStateError(const std::string& instanceId, const std::string& templateId) {
    return Error(ErrorCodes::BuildingStateInvalid, time, instanceId, templateId,
                 "Building " + instanceId + " with template " + templateId +
                     " is in a state where the operation can't be performed.");
}

// Names the one building that lacks a worker, whereas GenerateAllWorkersUsedError describes the
// whole pool.
Record BuildingsController::GenerateWorkerNotAvailableError(const std::string& instanceId,
                                                            const std::string& templateId, int atTime) {
    return Error(ErrorCodes::BuildingsWorkerNotAvailable, atTime, instanceId, templateId,
                 "Building " + instanceId + " with template " + templateId +
                     " needs a worker but there is none available.");
}

// The message ends with the number, without a closing parenthesis.
Record BuildingsController::GenerateAllWorkersUsedError(int workersInUse, int workerCapacity, int workersInWallet) {
    // Both ids are blank because the shortage concerns the pool. With 2 in use, a capacity of 2
    // and 0 in the wallet, the text starts with "There are 2/2 workers" and ends with "= 0".
    return Error(ErrorCodes::BuildingsMaxWorkersUsed, time, "", "",
                 "There are " + std::to_string(workersInUse) + "/" + std::to_string(workerCapacity) +
                     " workers being used, so no more workers can be used. (Workers in resources = " +
                     std::to_string(workersInWallet));
}

}  // namespace corebase
