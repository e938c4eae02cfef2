#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;

// A recipe for an object tree: the builder fills a fresh root object with its children and
// behaviours. The game's builders read their numbers from data/templates.
struct Template {
  std::string id;
  std::function<void(GameObject& root)> build;
};

class TemplateLibrary {
 public:
  // Adds or replaces the template of that id.
  void Add(Template value) { templates_[value.id] = std::move(value); }
  const Template* Find(const std::string& id) const {
    auto it = templates_.find(id);
    return it == templates_.end() ? nullptr : &it->second;
  }
  size_t Size() const { return templates_.size(); }
  void Clear() { templates_.clear(); }

 private:
  std::map<std::string, Template> templates_;
};

}  // namespace engine
