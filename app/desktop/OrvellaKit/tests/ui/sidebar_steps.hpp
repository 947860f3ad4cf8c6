// What a person reads and does in the open workspace's sidebar: the contacts it lists, a row
// chosen with the pointer or its context menu or dragged onto a group, a tile's figure, a contact
// added from its toolbar.
#pragma once

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <chrono>
#include <string>

#include "app/desktop/OrvellaKit/tests/ui/contact_form_steps.hpp"

namespace orvella::kit::ui_testing {

// The names of the contacts the shown sidebar lists, top to bottom, as assistive technology reads
// them: a contact's row is described by its group and state, a section's header is not.
QStringList listed_contacts();
// The shown sidebar's contact rows and section headers as assistive technology reads them:
// "Partner" for a header, "Grace Hopper (Partner, Active)" for a contact.
QStringList listed_rows();
// Waits for the sidebar to list a contact of that name.
bool lists(const QString& name, std::chrono::milliseconds limit);

// The identifier of the listed contact of that name; empty when none is listed.
QString listed_contact_id(const QString& name);
// Clicks the contact's row in the sidebar's list, found by the row's identifier
// ("sidebar.contact.<id>.row").
void choose_contact_row(const QString& contact_id);
// Rests the pointer on the centre of the contact's row in the sidebar.
void hover_contact_row(const QString& contact_id);

// Drags the contact's row with the display's real pointer onto the visible navigation entry of
// that name ("sidebar.group.align.tile"), holds it there until the entry shows it takes the
// contact, keeps a screenshot of that moment under `shot`, and drops it; fails the test when the
// entry never shows it.
void drag_contact_row_onto(const QString& contact_id, const QString& entry,
                           const std::string& shot);

// The contact's row as the sidebar shows it now; a null image when it is not listed in view.
QImage contact_row_image(const QString& contact_id);

// Right-clicks the contact's row in the sidebar's list, then clicks the item of its context menu
// whose object name matches; returns the item's text.
QString choose_from_contact_row_menu(const QString& contact_id, const QRegularExpression& item);

// The figure a navigation tile reads out ("sidebar.tasks.tile", "sidebar.group.partner.tile").
QString tile_figure(const QString& tile);

// Adds a contact from the sidebar's toolbar through the workspace's contact form.
void add_from_sidebar(const ContactEntry& contact, const std::string& screen);

}  // namespace orvella::kit::ui_testing
