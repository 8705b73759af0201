/*
 * Fills a pool from three lists of scene data. DoStart hands them to PreInstantiate in turn:
 * templates set directly, then templates loaded by name, then folder contents. Complete() is
 * reached with or without a pool, so the task does not stay open.
 */
#include "presentation/pools/TaskLoadObjectPool.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

namespace {

// A missing key or a value that is no array gives an empty list, and entries that are not objects
// are skipped.
std::vector<PooledTemplateNameModel> ReadNameModels(const platform::SceneFields& fields, const std::string& key) {
    std::vector<PooledTemplateNameModel> out;
    if (const auto* list = fields.Raw(key); list && list->is_array())
        for (const auto& m : *list)
            if (m.is_object()) out.push_back({m.value("templateName", ""), m.value("minimumCount", 1)});
    return out;
}

}  // namespace

void TaskLoadObjectPool::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    fields.Ref("pool", pool);
    pooledTemplateNameModels = ReadNameModels(fields, "pooledTemplateNameModels");
    pooledTemplateTypes = ReadNameModels(fields, "pooledTemplateTypes");
    PooledTemplateModel::ReadList(fields, "pooledTemplateModels", pooledTemplateModels);
}

void TaskLoadObjectPool::DoStart() {
    // Set before the pool is checked, so a run that finds no pool counts as well.
    dontRunAgain = true;
    ObjectPool* target = pool.Get();
    if (!target) {
        platform::Log::Error("TaskLoadObjectPool '" + name() + "' has no pool to fill");
        Complete();
        return;
    }
    auto& resources = platform::Resources::Current();
    target->PreInstantiate(pooledTemplateModels);

    std::vector<PooledTemplateModel> byName;
    for (const auto& m : pooledTemplateNameModels) {
        if (auto* t = resources.Load<platform::GameObject>(m.templateName))
            byName.push_back({t, m.minimumCount});
        else
            platform::Log::Error("TaskLoadObjectPool '" + name() + "': no template at '" + m.templateName + "'");
    }
    target->PreInstantiate(byName);

    std::vector<PooledTemplateModel> byFolder;
    // Here templateName is a folder, and the count goes to each template in it: 3 templates with a
    // minimum of 2 give three entries of 2.
    for (const auto& m : pooledTemplateTypes)
        for (auto* t : resources.LoadTemplatesIn(m.templateName)) byFolder.push_back({t, m.minimumCount});
    target->PreInstantiate(byFolder);
    Complete();
}

}  // namespace quorvanta
