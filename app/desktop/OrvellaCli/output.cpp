#include "app/desktop/OrvellaCli/output.hpp"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace orvella::cli {
namespace {

QJsonValue read_current(const QDBusArgument& argument) {
    switch (argument.currentType()) {
        case QDBusArgument::MapType: {
            QJsonObject object;
            argument.beginMap();
            while (!argument.atEnd()) {
                argument.beginMapEntry();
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

QString line_value(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isObject()) {
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    if (value.isArray()) {
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    }
    return value.toVariant().toString();
}

QString block(const QJsonObject& object) {
    QStringList lines;
    for (auto field = object.begin(); field != object.end(); ++field) {
        lines.push_back(field.key() + QStringLiteral(": ") + line_value(field.value()));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QJsonValue to_json(const QVariant& value) {
    if (value.canConvert<QDBusArgument>() && value.userType() == qMetaTypeId<QDBusArgument>()) {
        return read_current(value.value<QDBusArgument>());
    }
    if (value.userType() == qMetaTypeId<QDBusVariant>()) {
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
        return document.toJson(QJsonDocument::Indented).toStdString();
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

}  // namespace orvella::cli
