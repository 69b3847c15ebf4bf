#pragma once

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

// A JSON document of strings, arrays and objects, written byte for byte as
// QJsonDocument::toJson(QJsonDocument::Indented) writes it: members in the order of their keys, the
// last of two equal keys kept. The export writes one per recipe, and Qt's own values cost it more
// than the disk does.
struct JsonValue;
struct JsonMember;
using JsonList = std::vector<JsonValue>;
using JsonMembers = std::vector<JsonMember>;

struct JsonValue {
    std::variant<QString, JsonList, JsonMembers> content;
};

struct JsonMember {
    QString key;
    JsonValue value;
};

// The member under key, or nullptr; the last one when the key is there twice, as the writer keeps it.
const JsonValue *member(const JsonMembers &object, QLatin1StringView key);

QByteArray indentedJson(const JsonMembers &object);
