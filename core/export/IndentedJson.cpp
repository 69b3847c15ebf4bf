/*
 * Writes a JsonMembers tree as indented text. appendValue sends each value to the string, list or
 * object writer, which recurse with depth + 1 and indent four spaces per level. Objects are
 * written with their keys sorted and duplicates reduced to the last one. member() looks keys up
 * the same last-wins way, so lookup and output agree. indentedJson ends the text with a newline.
 */
#include "core/export/IndentedJson.h"

#include <algorithm>

namespace {

void appendIndent(QByteArray &json, int depth)
{
    // Depth 2 gives eight spaces.
    json.append(qsizetype(depth) * 4, ' ');
}

void appendHex(QByteArray &json, char16_t unit)
{
    static constexpr char digits[] = "0123456789abcdef";
    json.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        json.append(digits[(unit >> shift) & 0xf]);
}

void appendUtf8(QByteArray &json, char32_t code)
{
    // Callers pass only code points from 0x80 up, since ASCII is written directly. The branches
    // emit the lead byte plus 1, 2 or 3 continuation bytes, and the lowest six bits always come
    // last. For example, U+00E9 gives 0xc3 0xa9, and U+20AC gives 0xe2 0x82 0xac.
    if (code < 0x800) {
        json.append(char(0xc0 | (code >> 6)));
    } else if (code < 0x10000) {
        json.append(char(0xe0 | (code >> 12)));
        json.append(char(0x80 | ((code >> 6) & 0x3f)));
    } else {
        json.append(char(0xf0 | (code >> 18)));
        json.append(char(0x80 | ((code >> 12) & 0x3f)));
        json.append(char(0x80 | ((code >> 6) & 0x3f)));
    }
    json.append(char(0x80 | (code & 0x3f)));
}

// Qt's escapes: the short ones where JSON has them, \u00XX for other control characters, \uXXXX for
// a surrogate without its pair; everything else as UTF-8.
void appendString(QByteArray &json, QStringView text)
{
    json.append('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // Printable ASCII is copied as it is; only a quote or a backslash gets a backslash before
        // it.
        if (unit >= 0x20 && unit < 0x80) {
            if (unit == '"' || unit == '\\')
                json.append('\\');
            json.append(char(unit));
        } else if (unit < 0x20) {
            switch (unit) {
            case '\b':
                json.append("\\b");
                break;
            case '\f':
                json.append("\\f");
                break;
            case '\n':
                json.append("\\n");
                break;
            case '\r':
                json.append("\\r");
                break;
            case '\t':
                json.append("\\t");
                break;
            default:
                appendHex(json, unit);
            }
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendUtf8(json, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            appendHex(json, unit);
        } else {
            appendUtf8(json, unit);
        }
    }
    json.append('"');
}

void appendValue(QByteArray &json, const JsonValue &value, int depth);

void appendList(QByteArray &json, const JsonList &list, int depth)
{
    json.append("[\n");
    for (size_t i = 0; i < list.size(); ++i) {
        appendIndent(json, depth + 1);
        appendValue(json, list[i], depth + 1);
        // Every element except the last gets a comma. An empty list comes out as "[", a newline,
        // the indent and "]".
        json.append(i + 1 < list.size() ? ",\n" : "\n");
    }
    appendIndent(json, depth);
    json.append(']');
}

// The members in the order of their keys, compared as UTF-16 code units; of equal keys the last.
std::vector<const JsonMember *> orderedMembers(const JsonMembers &object)
{
    std::vector<const JsonMember *> ordered;
    ordered.reserve(object.size());
    for (const JsonMember &candidate : object)
        ordered.push_back(&candidate);
    // QString's operator< compares UTF-16 code units, so "@type" comes before "Z" and "Z" before
    // "a". The stable sort keeps equal keys in input order. Running unique from the end keeps the
    // last of each run, and erase drops the leftover front part.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const JsonMember *a, const JsonMember *b) { return a->key < b->key; });
    auto kept = std::unique(ordered.rbegin(), ordered.rend(),
                            [](const JsonMember *a, const JsonMember *b) { return a->key == b->key; });
    ordered.erase(ordered.begin(), kept.base());
    return ordered;
}

void appendObject(QByteArray &json, const JsonMembers &object, int depth)
{
    json.append("{\n");
    const std::vector<const JsonMember *> ordered = orderedMembers(object);
    for (size_t i = 0; i < ordered.size(); ++i) {
        appendIndent(json, depth + 1);
        appendString(json, ordered[i]->key);
        json.append(": ");
        appendValue(json, ordered[i]->value, depth + 1);
        json.append(i + 1 < ordered.size() ? ",\n" : "\n");
    }
    appendIndent(json, depth);
    json.append('}');
}

void appendValue(QByteArray &json, const JsonValue &value, int depth)
{
    std::visit(
        [&](const auto &content) {
            using Content = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<Content, QString>)
                appendString(json, content);
            else if constexpr (std::is_same_v<Content, JsonList>)
                appendList(json, content, depth);
            else
                appendObject(json, content, depth);
        },
        value.content);
}

} // namespace

const JsonValue *member(const JsonMembers &object, QLatin1StringView key)
{
    // Searches from the end, so of equal keys it finds the last, the same member that appendObject
    // writes. No match gives nullptr.
    const auto found = std::find_if(object.rbegin(), object.rend(),
                                    [key](const JsonMember &candidate) { return candidate.key == key; });
    return found == object.rend() ? nullptr : &found->value;
}

QByteArray indentedJson(const JsonMembers &object)
{
    QByteArray json;
    // The reservation only sets a starting capacity; larger output still grows the array.
    json.reserve(4096);
    appendObject(json, object, 0);
    json.append('\n');
    return json;
}
