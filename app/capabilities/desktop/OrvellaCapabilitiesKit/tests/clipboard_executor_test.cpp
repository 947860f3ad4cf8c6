// The clipboard executor on the offscreen clipboard: the text replaces what was there and carries
// the hint that keeps it out of clipboard histories.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/clipboard/clipboard_executor.hpp"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::capabilities::clipboard {
namespace {

using effects::clipboard::ClipboardRequest;
using effects::clipboard::ClipboardResponse;

TEST(ClipboardExecutor, ReplacesTheClipboardWithAHintedText) {
    testing::ensure_qt_application();
    testing::RecordingResolver resolver;
    ClipboardExecutor executor(resolver);
    for (const std::string text : {"first key", "", "ORV-1234-ABCD"}) {
        executor.execute(static_cast<std::uint32_t>(resolver.answers.size() + 1),
                         {ClipboardRequest::WriteText{text}});
        ASSERT_EQ(resolver.decoded<ClipboardResponse>(resolver.answers.size() - 1),
                  ClipboardResponse{ClipboardResponse::Copied{}});
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->text().toStdString(), text);
        EXPECT_EQ(held->data(password_manager_hint), "secret");
    }
}

}  // namespace
}  // namespace orvella::capabilities::clipboard
