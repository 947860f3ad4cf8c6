// Reconciles a box layout's widgets with a list of items in place: an item keeps its widget while
// its key stays, so focus, selection and the caret survive; new keys get a widget, gone keys lose
// theirs, and the layout follows the items' order. Views decide nothing: `apply` only copies the
// item into its widget.
#pragma once

#include <QBoxLayout>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace orvella::kit {

template <class Key, class Widget>
class KeyedList {
  public:
    // `first` is the layout position of the list's first widget (items before it stay).
    explicit KeyedList(QBoxLayout& layout, int first = 0) : layout_(layout), first_(first) {}

    template <class Item>
    void apply(const std::vector<Item>& items, const std::function<Key(const Item&)>& key_of,
               const std::function<Widget*(const Item&)>& create,
               const std::function<void(Widget&, const Item&)>& update) {
        std::map<Key, Widget*> kept;
        std::vector<Widget*> ordered;
        ordered.reserve(items.size());
        for (const auto& item : items) {
            const Key key = key_of(item);
            if (kept.contains(key)) {
                continue;  // a repeated key keeps its first item
            }
            Widget* widget = nullptr;
            if (const auto found = widgets_.find(key); found != widgets_.end()) {
                widget = found->second;
                widgets_.erase(found);
            } else {
                widget = create(item);
            }
            update(*widget, item);
            kept.emplace(key, widget);
            ordered.push_back(widget);
        }
        for (auto& [key, widget] : widgets_) {
            // Out of the tree at once, deleted once whatever is under way with it has returned.
            layout_.removeWidget(widget);
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        widgets_ = std::move(kept);
        for (std::size_t index = 0; index < ordered.size(); ++index) {
            const int position = first_ + static_cast<int>(index);
            if (layout_.indexOf(ordered[index]) != position) {
                layout_.removeWidget(ordered[index]);
                layout_.insertWidget(position, ordered[index]);
            }
        }
    }

    Widget* find(const Key& key) const {
        const auto found = widgets_.find(key);
        return found == widgets_.end() ? nullptr : found->second;
    }
    std::size_t size() const { return widgets_.size(); }
    template <class Visit>
    void for_each(Visit visit) const {
        for (const auto& [key, widget] : widgets_) {
            visit(*widget);
        }
    }

  private:
    QBoxLayout& layout_;
    int first_;
    std::map<Key, Widget*> widgets_;
};

}  // namespace orvella::kit
