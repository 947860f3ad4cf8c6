/*
 * Writes the requested text to the Qt clipboard, then reads the clipboard back to decide the
 * answer. A path that ends early answers Failed with its reason and returns, so a request gets one
 * answer, sent from inside execute. The resolver is held by reference and must outlive the
 * executor.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/clipboard/clipboard_executor.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::capabilities::clipboard {

using effects::clipboard::ClipboardRequest;
using effects::clipboard::ClipboardResponse;
using log_category::clipboard;

ClipboardExecutor::ClipboardExecutor(Resolver& resolver) : resolver_(resolver) {}

void ClipboardExecutor::execute(std::uint32_t request_id, const ClipboardRequest& request) {
    const auto text =
        QString::fromStdString(orvella::get<ClipboardRequest::WriteText>(request.value).text);
    ORVELLA_LOG_DEBUG(clipboard, "writing text to clipboard");
    QClipboard* board = QGuiApplication::clipboard();
    if (board == nullptr) {
        ORVELLA_LOG_ERROR(clipboard, "clipboard write failed category=io");
        resolver_.answer(request_id, ClipboardResponse{ClipboardResponse::Failed{"no clipboard"}});
        return;
    }
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(password_manager_hint, "secret");
    // The clipboard takes ownership of data here, so it is not deleted in this method and the
    // check below asks the clipboard for what it holds.
    board->setMimeData(data);
    const QMimeData* held = board->mimeData();
    // setMimeData returns nothing, so comparing the text read back is how a refused write is
    // noticed.
    if (held == nullptr || held->text() != text) {
        ORVELLA_LOG_ERROR(clipboard, "clipboard write failed category=io");
        resolver_.answer(
            request_id,
            ClipboardResponse{ClipboardResponse::Failed{"the clipboard did not take the text"}});
        return;
    }
    ORVELLA_LOG_DEBUG(clipboard, "clipboard write completed");
    resolver_.answer(request_id, ClipboardResponse{ClipboardResponse::Copied{}});
}

}  // namespace orvella::capabilities::clipboard
