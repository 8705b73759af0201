#pragma once
// Start-up task that fills a named pool ahead: the templates set in the
// scene, built-in templates by path, and every built-in template of a
// folder, each up to its minimum count. Runs once per application run.
#include <string>
#include <vector>

#include "kernel/tasks/Task.h"
#include "presentation/pools/QuorvantaObjectPool.h"

namespace quorvanta {

struct PooledTemplateNameModel {
    std::string templateName;
    int minimumCount = 1;
};

class TaskLoadObjectPool : public kernel::Task {
public:
    platform::Ref<ObjectPool> pool;
    std::vector<PooledTemplateModel> pooledTemplateModels;
    std::vector<PooledTemplateNameModel> pooledTemplateNameModels;
    std::vector<PooledTemplateNameModel> pooledTemplateTypes;

    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;
};

}  // namespace quorvanta
