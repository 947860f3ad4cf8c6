// Which workspace item the window shows, for automation over the bus: a view that shows one item
// carries an annotation of it, and the annotation counts only while its view is on screen. The
// types are the entity catalog's names. Main thread only.
#pragma once

#include <QObject>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace orvella::kit {

namespace entity_type {
inline constexpr std::string_view contact = "Contact";
inline constexpr std::string_view user = "User";
inline constexpr std::string_view task = "Task";
inline constexpr std::string_view entry = "Entry";
}  // namespace entity_type

struct ShownEntity {
    std::string type;
    std::string identifier;
    friend bool operator==(const ShownEntity&, const ShownEntity&) = default;
};

// The item of the annotated view that came on screen last; none while no view on screen shows
// one.
std::optional<ShownEntity> shown_entity();

// Tags `view` with the item it shows; owned by the view. A window minimised by the window system
// keeps its item; hiding the view (another screen in its place, the window closed) or destroying
// it drops it.
class EntityAnnotation final : public QObject {
  public:
    explicit EntityAnnotation(QWidget& view);
    ~EntityAnnotation() override;
    EntityAnnotation(const EntityAnnotation&) = delete;
    EntityAnnotation& operator=(const EntityAnnotation&) = delete;

    // What the view shows after applying its view model; none for no item.
    void apply(std::optional<ShownEntity> entity);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void report();

    QWidget& view_;
    std::optional<ShownEntity> entity_;
};

}  // namespace orvella::kit
