/*
 * Turns a D-Bus reply into JSON values, and those values into the text the client prints.
 * `to_json` and `read_current` call each other until no D-Bus wrapper is left, so the rendering
 * functions deal with QJsonValue alone. From there `render` gives JSON or generic lines,
 * `render_entities` lays out entities by the catalog's properties, and `done_line` words a
 * finished change. The functions keep no state between calls, and received text goes through
 * `visible` or `visible_json` before it is returned.
 */
#include "app/desktop/OrvellaCli/output.hpp"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "app/desktop/OrvellaCli/terminal_text.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"

namespace orvella::cli {
namespace {

// Reads the element the argument's cursor stands on and moves past it, recursing for nested
// containers. Each begin call needs its matching end call, or the cursor stays inside the
// container and the next element is misread.
QJsonValue read_current(const QDBusArgument& argument) {
    switch (argument.currentType()) {
        case QDBusArgument::MapType: {
            QJsonObject object;
            argument.beginMap();
            while (!argument.atEnd()) {
                argument.beginMapEntry();
                // The key has to be read before the value, because both come off the same cursor.
                // Keys end as text, since JSON allows nothing else: an integer key 7 becomes "7".
                const auto key = argument.asVariant().toString();
                object.insert(key, read_current(argument));
                argument.endMapEntry();
            }
            argument.endMap();
            return object;
        }
        case QDBusArgument::ArrayType: {
            QJsonArray array;
            argument.beginArray();
            while (!argument.atEnd()) {
                array.push_back(read_current(argument));
            }
            argument.endArray();
            return array;
        }
        case QDBusArgument::StructureType: {
            // Structure fields carry no names in D-Bus, so they become an array in their order:
            // ("c-1", true) gives ["c-1", true].
            QJsonArray fields;
            argument.beginStructure();
            while (!argument.atEnd()) {
                fields.push_back(read_current(argument));
            }
            argument.endStructure();
            return fields;
        }
        case QDBusArgument::VariantType: {
            QDBusVariant inner;
            argument >> inner;
            return to_json(inner.variant());
        }
        default:
            return to_json(argument.asVariant());
    }
}

// Every received value is shown through `visible`: a line holds one value, whatever it holds.
QString line_value(const QJsonValue& value) {
    if (value.isString()) {
        return visible(value.toString());
    }
    if (value.isObject()) {
        return visible(
            QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)));
    }
    if (value.isArray()) {
        return visible(
            QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)));
    }
    // Numbers, booleans and null arrive here; a null has no text, so it prints as an empty value.
    return visible(value.toVariant().toString());
}

QString block(const QJsonObject& object) {
    QStringList lines;
    // QJsonObject iterates in key order, so the lines come out sorted by key, whatever order the
    // service sent.
    for (auto field = object.begin(); field != object.end(); ++field) {
        lines.push_back(visible(field.key()) + QStringLiteral(": ") + line_value(field.value()));
    }
    return lines.join(QLatin1Char('\n'));
}

QString property_text(const QJsonValue& value, const kit::intents::catalog::Property& property) {
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    }
    if (value.isString() && property.cases != nullptr) {
        const auto raw = value.toString().toStdString();
        const auto title = kit::intents::catalog::value_title(property, raw);
        return visible(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    }
    return line_value(value);
}

QString entity_block(const QJsonObject& entity, std::string_view type) {
    namespace cat = kit::intents::catalog;
    QStringList title;
    // A property missing from the entity adds an empty string, which is why the joined title is
    // trimmed before it is tested: two missing names join to a single space, and the identifier is
    // used instead.
    for (const auto name : cat::display_properties(type)) {
        title.push_back(
            entity.value(QLatin1String(name.data(), static_cast<qsizetype>(name.size())))
                .toString());
    }
    // A suggestion carries its identifier alone.
    const auto heading = visible(title.join(QLatin1Char(' ')).trimmed().isEmpty()
                                     ? entity.value(QStringLiteral("id")).toString()
                                     : title.join(QLatin1Char(' ')));
    QStringList lines{
        heading, QStringLiteral("  ID: ") + visible(entity.value(QStringLiteral("id")).toString())};
    for (const auto& property : cat::properties(type)) {
        const auto value = entity.value(
            QLatin1String(property.name.data(), static_cast<qsizetype>(property.name.size())));
        // A property the entity lacks is skipped, while one sent as null still gets a line with
        // nothing after its title.
        if (value.isUndefined()) {
            continue;
        }
        lines.push_back(QStringLiteral("  ") +
                        QString::fromUtf8(property.title.english.data(),
                                          static_cast<qsizetype>(property.title.english.size())) +
                        QStringLiteral(": ") + property_text(value, property));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QJsonValue to_json(const QVariant& value) {
    // The type ID test keeps this branch to values that hold a QDBusArgument itself, not ones
    // merely convertible to it.
    if (value.canConvert<QDBusArgument>() && value.userType() == qMetaTypeId<QDBusArgument>()) {
        return read_current(value.value<QDBusArgument>());
    }
    if (value.userType() == qMetaTypeId<QDBusVariant>()) {
        // The content may be a container or another variant, so it is converted from the start
        // again.
        return to_json(value.value<QDBusVariant>().variant());
    }
    if (value.userType() == QMetaType::QStringList) {
        return QJsonArray::fromStringList(value.toStringList());
    }
    return QJsonValue::fromVariant(value);
}

std::string render(const QJsonValue& value, bool json) {
    if (json) {
        const auto document =
            value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
        return visible_json(QString::fromUtf8(document.toJson(QJsonDocument::Indented)))
            .toStdString();
    }
    if (value.isArray()) {
        QStringList blocks;
        for (const auto& element : value.toArray()) {
            blocks.push_back(element.isObject() ? block(element.toObject()) : line_value(element));
        }
        return blocks.isEmpty() ? std::string()
                                : (blocks.join(QStringLiteral("\n\n")) + "\n").toStdString();
    }
    if (value.isObject()) {
        const auto text = block(value.toObject());
        return text.isEmpty() ? std::string() : (text + QLatin1Char('\n')).toStdString();
    }
    return (line_value(value) + QLatin1Char('\n')).toStdString();
}

std::string render_entities(const QJsonValue& value, std::string_view entity) {
    QStringList blocks;
    // `toArray` gives an empty array for a value of another kind, so such a reply prints nothing.
    for (const auto& element : value.toArray()) {
        blocks.push_back(entity_block(element.toObject(), entity));
    }
    return blocks.isEmpty()
               ? std::string()
               : (blocks.join(QStringLiteral("\n\n")) + QLatin1Char('\n')).toStdString();
}

std::string done_line(std::string_view what, const QJsonValue& result) {
    // A result that is not an object becomes an empty one here, so the lookups below give empty
    // text and the line ends after `what`.
    const auto item = result.toObject();
    auto heading = item.value(QStringLiteral("name")).toString();
    if (heading.isEmpty()) {
        heading = item.value(QStringLiteral("title")).toString();
    }
    if (heading.isEmpty()) {
        // Trimming lets a lone last name give "Hopper" rather than " Hopper", and leaves the
        // heading empty when both names are missing.
        heading = QStringList{item.value(QStringLiteral("firstName")).toString(),
                              item.value(QStringLiteral("lastName")).toString()}
                      .join(QLatin1Char(' '))
                      .trimmed();
    }
    // Both the plan's summary and the item's name came from the workspace.
    auto line = QStringLiteral("Done: ") +
                visible(QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())));
    if (!heading.isEmpty()) {
        line += QStringLiteral(" (") + visible(heading) + QLatin1Char(')');
    }
    return (line + QLatin1Char('\n')).toStdString();
}

}  // namespace orvella::cli
