#pragma once
// A JSON value that keeps the members of its objects in insertion order and
// writes compact text (no blanks). QJsonDocument sorts object keys, but board
// JSON is compared as text, so its member order matters.

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

// The member order of an object and, for each member, the shape of the
// object it holds (or of each object in the list it holds). Members that the
// shape does not name follow in their own order.
struct JsonShape {
    QList<QPair<const char *, const JsonShape *>> members;
};

class OrderedJson {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object };

    OrderedJson() = default; // null
    OrderedJson(std::nullptr_t) {}
    OrderedJson(bool b) : m_type(Type::Bool), m_bool(b) {}
    OrderedJson(int n) : m_type(Type::Int), m_int(n) {}
    OrderedJson(qint64 n) : m_type(Type::Int), m_int(n) {}
    OrderedJson(double d) : m_type(Type::Double), m_double(d) {}
    OrderedJson(const QString &s) : m_type(Type::String), m_string(s) {}
    OrderedJson(const char *s) : m_type(Type::String), m_string(QString::fromUtf8(s)) {}

    static OrderedJson array();
    static OrderedJson object();
    // Objects taken from QJson keep QJson's (sorted) key order.
    static OrderedJson fromJsonValue(const QJsonValue &value);
    // Objects laid out in the order the shape gives.
    static OrderedJson fromJsonValue(const QJsonValue &value, const JsonShape *shape);

    Type type() const { return m_type; }

    // Sets a member: a new key goes to the end, an existing one keeps its place.
    OrderedJson &set(const QString &key, OrderedJson value);
    OrderedJson &append(OrderedJson value);

    QByteArray toJson() const;
    void writeTo(QByteArray &out) const;

    static void writeString(QByteArray &out, const QString &s);
    static void writeNumber(QByteArray &out, double d);

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    qint64 m_int = 0;
    double m_double = 0;
    QString m_string;
    QList<OrderedJson> m_items;
    QList<QPair<QString, OrderedJson>> m_members;
};
