/*
 * Creates entities and keeps their hierarchy links, active state and components in step with the
 * runtime. The runtime takes ownership of an entity, while scenes and parent transforms hold plain
 * pointers to it. Changes of effective activity go through the runtime's subtree calls, and
 * messages go out over lists of references gathered beforehand.
 */
#include "engine/core/Entity.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Scene, transform and activeInHierarchy_ stay at their defaults, so a copy is unusable until it
// is linked up.
Entity::Entity(const Entity& other)
    : Object(other), name_(other.name_), tag_(other.tag_), layer_(other.layer_), activeSelf_(other.activeSelf_) {}

Entity::~Entity() = default;

Entity* Entity::Create(std::string_view name, Transform* parent) {
  return CreateImpl(name, parent, std::make_unique<Transform>(), detail::ClonerOf<Transform>());
}

Entity* Entity::CreateImpl(std::string_view name, Transform* parent, std::unique_ptr<Transform> transform,
                           detail::ClonerFn cloner) {
  Runtime& rt = Runtime::Get();
  std::unique_ptr<Entity> owned(new Entity());
  Entity* e = owned.get();
  e->name_ = std::string(name);
  e->scene_ = parent ? parent->entity().scene_ : rt.BuildTarget();
  transform->entity_ = e;
  transform->cloner_ = cloner;
  e->transform_ = transform.get();
  e->components_.push_back(std::move(transform));
  if (parent) {
    parent->children_.push_back(e->transform_);
    e->transform_->parent_ = parent;
  } else {
    e->scene_->roots_.push_back(e);
  }
  // Ownership moves away here, but `e` still points to the same heap object. The links above come
  // first because activation below works on the subtree.
  rt.RegisterEntity(std::move(owned));
  if (!e->isTemplate()) rt.RegisterComponent(e->transform_);
  if (!parent || parent->entity().activeInHierarchy_) rt.ActivateSubtree(*e);
  return e;
}

bool Entity::isTemplate() const { return scene_ && scene_->isTemplates(); }

// Clamps to 0..31: 40 becomes 31 and -3 becomes 0.
void Entity::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void Entity::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  const bool parentActive = !parent || parent->entity().activeInHierarchy_;
  const bool now = active && parentActive;
  // Under an inactive parent only activeSelf_ changes: the effective state was false and stays
  // false, so the runtime isn't called.
  if (now == activeInHierarchy_) return;
  Runtime& rt = Runtime::Get();
  if (now)
    rt.ActivateSubtree(*this);
  else
    rt.DeactivateSubtree(*this, true);
}

std::string Entity::Path() const {
  std::string path = name_;
  for (Transform* p = transform_->parent(); p; p = p->parent()) path = p->entity().name_ + "/" + path;
  return path;
}

void Entity::SetActiveInHierarchy(bool active) {
  activeInHierarchy_ = active;
  for (auto& c : components_) c->entityActive_ = active;
}

void Entity::Attach(std::unique_ptr<Component> component, detail::ClonerFn cloner, uint8_t phases) {
  Component* c = component.get();
  c->entity_ = this;
  c->cloner_ = cloner;
  c->phases_ = phases;
  // Set before RunEnable, so the component's copy of the flag already matches its entity.
  c->entityActive_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  if (isTemplate() || destroyed_) return;
  Runtime& rt = Runtime::Get();
  rt.RegisterComponent(c);
  if (activeInHierarchy_) rt.RunEnable(*c);
}

void Entity::Notify(std::string_view message, const std::any& arg) {
  // A handler may add or destroy components, which would upset a loop over components_ itself.
  // References are collected first and resolved just before each call; a component added meanwhile
  // misses this message.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_)
    if (!c->destroying_) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets)
    if (Component* c = ref.Get()) Runtime::Guard(*c, "a message handler", [&] { c->OnMessage(message, arg); });
}

void Entity::NotifyUpwards(std::string_view message, const std::any& arg) {
  // The ancestors are fixed before the first handler runs, so reparenting in a handler doesn't
  // change who is notified.
  std::vector<Ref<Entity>> chain;
  for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(&t->entity());
  for (const Ref<Entity>& e : chain)
    if (Entity* entity = e.Get()) entity->Notify(message, arg);
}

}  // namespace engine
