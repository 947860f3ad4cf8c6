#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace orvella::capabilities {

void post_to_main(std::function<void()> work) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}

}  // namespace orvella::capabilities
