/*
 * Binds the server layer into a dependency container: settings, clock, scheduler, web call engine,
 * signer, and the calls with their factories. Deserialize has to run first for the scene's choices
 * to count, since InstallBindings reads them. The engine and the downloader are bound only if this
 * installer's game object carries them. Several bindings use lambdas that look up their
 * dependencies when the object is made, not while the bindings are installed.
 */
#include "server/DICoreServerInstaller.h"

#include "kernel/assertions/AssertionSystem.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"
#include "server/ServerTimeController.h"
#include "server/account/CallUserController.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/account/UserModel.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallBindings.h"
#include "server/calls/CallFactory.h"
#include "server/calls/ChestCalls.h"
#include "server/calls/SocialCalls.h"
#include "server/calls/StoreCalls.h"
#include "server/engine/GenericDownloader.h"
#include "server/engine/WebCallDefaultScheduler.h"
#include "server/engine/WebCallJsonEngine.h"
#include "server/engine/WebCallJsonEngineEventsHandler.h"
#include "server/security/CallSecuritySigner.h"

namespace server {

void DICoreServerInstaller::Deserialize(platform::SceneFields& fields) {
    settingsAsset = fields.String("settings", settingsAsset);
    BindUserModel = fields.Bool("BindUserModel", BindUserModel);
    // The scene names an object and the component is taken from it. A null object, or one without
    // an ICallGeoIp, leaves the pointer null, and InstallBindings then skips that binding.
    fields.Object("GeoIpEngine", [this](platform::GameObject* o) { GeoIpEngine = o ? o->GetComponent<ICallGeoIp>() : nullptr; });
}

void DICoreServerInstaller::InstallBindings(kernel::DiContainer& c) {
    // Settings already set on the installer come first, then those the container can resolve, and
    // only then the asset. Reusing an existing object keeps its session and server addresses.
    if (!settings) settings = c.TryResolve<CoreServerSettings>();
    if (!settings) settings = CoreServerSettings::Load(platform::Engine::Current().contentRoot());
    c.BindInstance(settings);  // replaces a binding of this container's own
    // This drops only the deciphered copy; a plain secret that was given stays in force, because
    // serverHash checks it first.
    settings->ClearDecryptedData();  // the first signature of this container deciphers afresh

    // One object serves all three contracts, so the clock that is ticked is the same one that
    // callers ask for the time.
    c.Bind<ServerTimeController, kernel::ITickable, kernel::ITimeProvider>()
        .FromMethod<ServerTimeController>([](kernel::DiContainer& container) {
            return std::make_shared<ServerTimeController>(container.TryResolve<kernel::IMessageBusGlobalSubscriber>());
        })
        .AsSingle();
    c.Bind<IWebCallScheduler>().To<WebCallDefaultScheduler>().AsSingle();
    // The engine is a component from the scene, not an object the container makes. The cast comes
    // first so that the pointer bound is already the interface's.
    if (auto* engine = gameObject() ? gameObject()->GetComponent<WebCallJsonEngine>() : nullptr)
        c.Bind<IWebCallEngine>().FromInstance(static_cast<IWebCallEngine*>(engine));
    // NonLazy has the handler created even though nothing may ask for it by type. Its dependencies
    // are looked up with TryResolve, so each of the five is optional.
    c.Bind<WebCallJsonEngineEventsHandler, IWebCallEngineEventsHandler, kernel::IInitializable, kernel::IDisposable>()
        .FromMethod<WebCallJsonEngineEventsHandler>([](kernel::DiContainer& container) {
            return std::make_shared<WebCallJsonEngineEventsHandler>(
                container.TryResolve<kernel::IMessageBusGlobalSubscriber>(),
                container.TryResolve<kernel::IAnalyticsProvider>(), container.TryResolve<kernel::IJsonSystem>(),
                container.TryResolve<kernel::IAssertionSystem>(), container.TryResolve<SecretRedactor>());
        })
        .AsSingle()
        .NonLazy();
    // Resolve, not TryResolve: the signer cannot do without settings, and they are bound above.
    c.Bind<ISecuritySigner>().FromMethod<CallSecuritySigner>([](kernel::DiContainer& container) {
        return std::make_shared<CallSecuritySigner>(container.Resolve<CoreServerSettings>());
    });
    if (auto* downloader = gameObject() ? gameObject()->GetComponent<GenericDownloader>() : nullptr)
        c.Bind<IGenericDownloader>().FromInstance(static_cast<IGenericDownloader*>(downloader));
    BindNewEachTime<CallEcho>(c);
    c.Bind<CallFactory>().AsSingle().NonLazy();
    c.Bind<ICallUserController>().To<CallUserController>().AsSingle();
    BindNewEachTime<CallUserRegister, CallUserUpdateToken, CallUserLogin, CallTestTid, CallUpdateNick, CallUpdateLink,
                    CallCheckLink, CallRefreshRanking>(c);
    // This list is wider than the BindNewEachTime lists: CallQuestsClaim, for one, gets a factory
    // here but no such binding in this method.
    BindFactories<CallGameDataRefresh, CallEcho, CallUserRegister, CallUserUpdateToken, CallUserLogin, CallTestTid,
                  CallUpdateNick, CallUpdateLink, CallCheckLink, CallRefreshRanking, CallUserFillWarehouse,
                  CallUserConvertResource, CallInApp, CallInGame, CallProgressSet, CallSpinLaunch, CallAddMessage,
                  CallGetHistory, CallQuestsClaim, CallQuestsRefresh, CallInBoxRefresh, CallInBoxClaim,
                  CallInBoxDelete, CallChangeAvatar, CallPurchaseSale, CallRefreshSales, CallPurchaseIncrementalSale,
                  CallRefreshIncrementalSales, CallStartOpen, CallOpenInstantly, CallFinishOpen, CallFinishOpenFree,
                  CallFinishOpenInstantly, CallInvite, CallAccept, CallCancel, friends::CallRemove, CallRefresh,
                  CallSendGift, CallCreateClan, CallFindClan, CallFindClanSuggestions, CallGetClanInfo, CallJoinClan,
                  CallLeaveClan, CallKickPlayerFromClan, CallUpdateClanDetails>(c);
    if (GeoIpEngine) c.Bind<ICallGeoIp>().FromInstance(GeoIpEngine);
    BindNewEachTime<CallInApp, CallInGame, CallSpinLaunch>(c);
    if (BindUserModel) {
        // With the id "localplayer" every request gets the same shared model; without it, each
        // request gets a new one. Code that wants the logged-in player's data therefore has to ask
        // with the id.
        c.Bind<UserModel>().WithId("localplayer").AsSingle();
        c.Bind<UserModel>().AsTransient();
    }
}

}  // namespace server
