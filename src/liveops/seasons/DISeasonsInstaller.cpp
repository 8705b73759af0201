/*
 * Wires the seasons into the container and keeps their registries filled from the static data.
 * Initialize subscribes the loader to successful server calls, and each such event runs Load,
 * which adds rewards and seasons whose ids are new and then has the seasons collect their rewards.
 * Repeated loads are expected, so known ids are skipped.
 */
#include "liveops/seasons/DISeasonsInstaller.h"

#include "kernel/di/DiContainer.h"
#include "liveops/seasons/SeasonSystem.h"
#include "liveops/seasons/SeasonsWarehouse.h"

namespace corebase {

SeasonsLoader::SeasonsLoader(kernel::DiContainer& container)
    : SeasonsLoader(Collaborators{
          container.TryResolve<IGameStaticModel>(),
          container.TryResolve<IWarehouse<ISeason>>(),
          container.TryResolve<IWarehouse<ISeasonReward>>(),
          container.TryResolve<SeasonFactory>(),
          container.TryResolve<SeasonRewardFactory>(),
          container.TryResolve<kernel::IMessageBusGlobalSubscriber>(),
      }) {}

SeasonsLoader::~SeasonsLoader() {
    // The bus was given a raw pointer to this loader, so the subscription has to end with it; the
    // flag limits this to a loader that did subscribe.
    if (initialized_ && c_.messageBus)
        c_.messageBus->UnSubscribeFromGlobalBus<server::OnCallBaseOk, &SeasonsLoader::OnCallSuccess>(this);
}

void SeasonsLoader::Initialize() {
    // A second call would subscribe twice. Without a bus the flag stays false, and Load runs only
    // when called directly.
    if (initialized_ || !c_.messageBus) return;
    initialized_ = true;
    c_.messageBus->SubscribeToGlobalBus<server::OnCallBaseOk, &SeasonsLoader::OnCallSuccess>(this);
}

namespace {

// Registers an entity, made by the factory and associated with its record, for
// every record whose id the registry does not hold; whether any was added.
template <typename Records, typename Registry, typename Factory>
bool RegisterNew(const Records& records, Registry& registry, const Factory& factory) {
    bool added = false;
    for (const auto& record : records) {
        // A known id keeps its entity and the record it was first associated with, even if the
        // static data now holds another record under that id.
        if (registry.Find(std::string_view(record->id))) continue;
        auto entity = factory.Create();
        entity->AssociateWith(record);
        entity->SetId(record->id);
        registry.Register(record->id, entity);
        added = true;
    }
    return added;
}

}  // namespace

void SeasonsLoader::Load() {
    // Both registries and both factories are needed, so nothing is registered when one of them is
    // absent.
    if (!c_.staticModel || !c_.seasons || !c_.rewards || !c_.seasonFactory || !c_.rewardFactory) return;
    bool added = RegisterNew(c_.staticModel->GetSeasonRewards(), *c_.rewards, *c_.rewardFactory);
    c_.rewards->ResolvePending();
    // RegisterNew stands left of the || so that it runs even when rewards were already added; the
    // other way round, short-circuiting would skip the seasons.
    added = RegisterNew(c_.staticModel->GetSeasons(), *c_.seasons, *c_.seasonFactory) || added;
    // New rewards alone also trigger this, since seasons registered earlier may have to collect
    // them.
    if (added) c_.seasons->ResolveAllReferences();
}

void DISeasonsInstaller::InstallBindings(kernel::DiContainer& container) {
    using kernel::DiContainer;
    container.Bind<SeasonRewardFactory>().AsSingle();
    container.Bind<SeasonFactory>().AsSingle();
    container.Bind<SeasonRewardsWarehouse, IWarehouse<ISeasonReward>>().To<SeasonRewardsWarehouse>().AsSingle();
    container.Bind<SeasonsWarehouse, IWarehouse<ISeason>>()
        .FromMethod<SeasonsWarehouse>([](DiContainer& c) {
            return std::make_shared<SeasonsWarehouse>(c.Resolve<IWarehouse<ISeasonReward>>());
        })
        .AsSingle();
    container.Bind<SeasonSystem>().AsSingle();
    container.Bind<SeasonsLoader, kernel::IInitializable>().To<SeasonsLoader>().AsSingle().NonLazy();
}

}  // namespace corebase
