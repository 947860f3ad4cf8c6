/*
 * Lays out one device as a title line above a small table of captioned values, and refreshes it in
 * place. The constructor fixes the structure and the identifiers, which come from the device's id;
 * apply() changes texts, icon and the visibility of the last row, so a row stays with the device
 * it was made for.
 */
#include "app/desktop/OrvellaKit/Views/Account/device_row.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"

namespace orvella::kit::account {

namespace {

constexpr int device_icon_size = 20;

}  // namespace

void set_label_text(QLabel& label, const std::string& text) {
    const auto value = QString::fromStdString(text);
    if (label.text() != value) {
        label.setText(value);
    }
}

DeviceRow::DeviceRow(const std::string& id, QWidget* parent)
    : QFrame(parent),
      icon_(new QLabel),
      name_(new LongWordsLabel),
      platform_(new QLabel),
      status_(new QLabel),
      last_seen_(new QLabel),
      platform_caption_(new QLabel),
      status_caption_(new QLabel),
      last_seen_caption_(new QLabel),
      values_(new QFormLayout) {
    setObjectName(qid(identifiers::account::device(id)));
    status_->setObjectName(qid(identifiers::account::device_status(id)));
    setFocusPolicy(Qt::StrongFocus);
    name_->setFont(style::headline(name_->font()));
    auto* title = new QHBoxLayout;
    title->addWidget(icon_);
    title->addWidget(name_, 1);
    // Rows count from 0 in the order added: platform 0, status 1, last seen 2. apply() addresses
    // the last by its number, so a row inserted above it must change that number too.
    values_->addRow(platform_caption_, platform_);
    values_->addRow(status_caption_, status_);
    values_->addRow(last_seen_caption_, last_seen_);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addLayout(title);
    layout->addLayout(values_);
}

void DeviceRow::apply(const DeviceRowTexts& texts, const DeviceRowCaptions& captions) {
    // The device's symbol in the secondary colour, beside its name in the headline.
    icon_->setPixmap(style::tinted(style::icon(texts.icon), device_icon_size,
                                   palette().color(QPalette::PlaceholderText)));
    name_->apply(texts.name);
    set_label_text(*platform_, texts.platform);
    set_label_text(*status_, texts.status);
    set_label_text(*last_seen_, texts.last_seen.value_or(std::string()));
    set_label_text(*platform_caption_, captions.platform);
    set_label_text(*status_caption_, captions.status);
    set_label_text(*last_seen_caption_, captions.last_seen);
    // Hides caption and value together while keeping the row in the layout, so a later update with
    // a time can show it again.
    values_->setRowVisible(2, texts.last_seen.has_value());
    const auto name = QString::fromStdString(texts.name);
    // The frame itself takes the focus and has no text of its own, so it needs a name to be read
    // out. Setting one announces a change, hence the comparison.
    if (accessibleName() != name) {
        setAccessibleName(name);
    }
}

}  // namespace orvella::kit::account
