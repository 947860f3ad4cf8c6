/*
 * Keeps one process-wide list of the annotations whose views are on screen, and answers
 * shown_entity from its last entry. An event filter on each view adds an entry on show and drops
 * it on hide, while apply refreshes the entry of a visible view. For a hidden view apply only
 * stores the item, which the next show reports.
 */
#include "app/desktop/OrvellaKit/Components/entity_annotation.hpp"

#include <QEvent>
#include <QWidget>
#include <utility>
#include <vector>

namespace orvella::kit {
namespace {

struct AnnotatedOnScreen {
    const EntityAnnotation* annotation;
    ShownEntity entity;
};

// In the order their views came on screen.
std::vector<AnnotatedOnScreen>& annotated_on_screen() {
    static std::vector<AnnotatedOnScreen> annotated;
    return annotated;
}

void forget(const EntityAnnotation* annotation) {
    std::erase_if(annotated_on_screen(), [annotation](const AnnotatedOnScreen& shown) {
        return shown.annotation == annotation;
    });
}

}  // namespace

std::optional<ShownEntity> shown_entity() {
    const auto& annotated = annotated_on_screen();
    return annotated.empty() ? std::nullopt : std::optional(annotated.back().entity);
}

EntityAnnotation::EntityAnnotation(QWidget& view) : QObject(&view), view_(view) {
    view.installEventFilter(this);
}

// The list holds raw pointers, so an annotation has to leave it before it dies.
EntityAnnotation::~EntityAnnotation() {
    forget(this);
}

void EntityAnnotation::apply(std::optional<ShownEntity> entity) {
    if (entity_ == entity) {
        return;
    }
    entity_ = std::move(entity);
    if (view_.isVisible()) {
        report();
    }
}

bool EntityAnnotation::eventFilter(QObject* watched, QEvent* event) {
    // The window system's show and hide (minimising, restoring) leave the screen's content as
    // it was.
    if (watched == &view_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show) {
            report();
        } else if (event->type() == QEvent::Hide) {
            forget(this);
        }
    }
    return false;
}

void EntityAnnotation::report() {
    // Dropping the old entry first keeps one entry per annotation at most, and none once the item
    // is cleared.
    forget(this);
    if (entity_) {
        annotated_on_screen().push_back({this, *entity_});
    }
}

}  // namespace orvella::kit
