#pragma once
// Three small scene components: copy a label's text, take a snapshot with a
// camera into its texture, and turn an object by dragging.
#include <memory>
#include <string>

#include "platform/graphics/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace kernel {

class CopyToClipboard : public platform::Component {
public:
    platform::Ref<platform::Label> _textLabel;
    platform::Ref<platform::Label> _richTextLabel;

    void Deserialize(platform::SceneFields& fields) override;
    // Reads the label's text (the plain label first). Nothing further is done
    // with it on this platform; it is returned for the caller.
    std::string Copy();
};

class SnapshotCamera : public platform::Component {
public:
    int resolutionDownsampling = 1;
    float exposureTime = 0;
    std::shared_ptr<platform::RenderTexture> targetTexture;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override;
    void Update() override;
    void TakeSnapshot();

    bool isOpen() const { return _isOpen; }
    float elapsedTime() const { return _elapsedTime; }

private:
    platform::Camera* _camera = nullptr;
    float _elapsedTime = 0;
    bool _isOpen = false;
    bool _isInitialized = false;
};

class RotateTargetByTouch : public platform::Component, public platform::IDragHandler {
public:
    platform::Ref<platform::GameObject> target;

    void Deserialize(platform::SceneFields& fields) override;
    void OnDrag(const platform::PointerEventData& data) override;
};

}  // namespace kernel
