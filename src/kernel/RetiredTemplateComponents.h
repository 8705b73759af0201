#pragma once
// Components of the object-template package the framework no longer uses,
// kept so that an old scene or template that still names them loads. None
// binds or does anything, except that the base one, when its object starts,
// warns (in Spanish, as the framework's other developer notes are) that the
// object still carries one and that it must be removed:
//
//   {"type": "RetiredTemplateInstance"}  ->
//   "#Kernel# El objeto 'Tree' todavía tiene un componente del paquete de plantillas retirado; hay que quitarlo."
#include <string>

#include "platform/scene/Component.h"

namespace kernel {

class RetiredTemplateComponent : public platform::Component {
public:
    void Start() override;
    static std::string WarningFor(const std::string& objectName);
};

class RetiredTemplateInstance : public RetiredTemplateComponent {};
class RetiredTemplateLink : public RetiredTemplateComponent {};

}  // namespace kernel
