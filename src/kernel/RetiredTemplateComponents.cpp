/*
 * Builds the warning from the object's name alone, so WarningFor works without a live object, and
 * logs it when the component starts.
 */
#include "kernel/RetiredTemplateComponents.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace kernel {

std::string RetiredTemplateComponent::WarningFor(const std::string& objectName) {
    return "#Kernel# El objeto '" + objectName +
           "' todavía tiene un componente del paquete de plantillas retirado; hay que quitarlo.";
}

void RetiredTemplateComponent::Start() { platform::Log::Warning(WarningFor(gameObject()->name())); }

}  // namespace kernel
