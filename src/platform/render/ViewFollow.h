// World objects that keep their place against the main camera's view, whatever the screen's
// shape: what hangs from the top of the sky stays at the top, and weather falls over the whole
// view.
//
// ViewTopFollow: laid out for a view whose top edge is at `referenceTop`, the object keeps its
// distance below the view's top edge (a taller view raises it, x stays). Pictures added with
// AddHanging hang from it and keep reaching down to where they reached on the reference view:
// their height grows by as much as the object rose (their pivot is taken to be their top).
//
// ViewEmitter: a particle emitter laid out for a reference view (usually the 16:9 stage) that
// falls over any view: it keeps its height above the view's top edge and its place across the
// view's middle, its emitter spans the view's width with the same spare at either side, its
// particles live long enough to cross the view's height, and it emits as many per second per
// unit of width, so the rain is as dense on every shape. Its settings are those the particle
// system had when the emitter started, scaled; it follows the view whenever the view changes.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace sg::platform {

class SpriteRenderer;

class ViewTopFollow : public Component {
public:
    explicit ViewTopFollow(float referenceTop = 0) : _referenceTop(referenceTop) {}
    void SetReferenceTop(float top) { _referenceTop = top; }
    /// `picture` hangs from this object and keeps reaching as low as on the reference view.
    void AddHanging(SpriteRenderer& picture);
    /// How far the object is raised now (0 on the reference view).
    float Raised() const { return _raised; }

protected:
    void Start() override;
    void Update() override;

private:
    void Follow();

    struct Hanging {
        Ref<SpriteRenderer> picture;
        float height = 0;  // world units on the reference view
    };
    float _referenceTop = 0;
    bool _started = false;
    Vec3 _own{};
    float _raised = 0;
    std::vector<Hanging> _hanging;
};

class ViewEmitter : public Component {
public:
    /// `reference`: the view (world units, lower-left corner) the settings were laid out for.
    explicit ViewEmitter(Rect reference = {}) : _reference(reference) {}
    void SetReference(Rect reference) { _reference = reference; }

protected:
    void Start() override;
    void Update() override;

private:
    void Fit(const Rect& view);

    Rect _reference{};
    ParticleSettings _settings;  // as laid out for the reference view
    Vec3 _own{};
    Ref<ParticleSystem> _particles;
    Rect _fitted{};
    bool _started = false;
};

}  // namespace sg::platform
