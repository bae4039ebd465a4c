#include "preferences.h"

#include "app_paths.h"
#include "start_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <qcoro/qcorosignal.h>

namespace {

Preferences *s_instance = nullptr;

// Lets a test hold every obtain() back until it opens the gate: a slow store
// without a race against the clock.
class ObtainGate : public QObject {
    Q_OBJECT
public:
    bool held = false;
    void setHeld(bool on) {
        held = on;
        if (!on) emit opened();
    }
Q_SIGNALS:
    void opened();
};

ObtainGate &gate() {
    static ObtainGate g;
    return g;
}

// Stored form: a one-letter type, ":", the value.
const QString kText = QStringLiteral("s:");
const QString kBool = QStringLiteral("b:");
const QString kInt = QStringLiteral("i:");
const QString kList = QStringLiteral("l:");

QString notSavedNotice(const QString &path) {
    return QStringLiteral("Einstellungen werden nicht gespeichert: „%1“ lässt sich nicht schreiben. "
                          "Änderungen gelten nur bis zum Beenden.")
        .arg(QDir::toNativeSeparators(path));
}

// A free name beside the store for a damaged file: "preferences-damaged-<time>.ini".
QString asidePath(const QString &path) {
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("-damaged-") +
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString aside = stem + QStringLiteral(".ini");
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = stem + QStringLiteral("-%1.ini").arg(n);
    return aside;
}

} // namespace

StoreNotice *StoreNotice::instance() {
    static StoreNotice notice;
    return &notice;
}

void StoreNotice::raise(const QString &text) {
    if (m_raised.contains(text)) return;
    m_raised.append(text);
    m_text = text;
    emit changed();
}

void StoreNotice::dismiss() {
    if (m_text.isEmpty()) return;
    m_text.clear();
    emit changed();
}

void StoreNotice::resetForTests() {
    StoreNotice *n = instance();
    n->m_raised.clear();
    n->dismiss();
}

PreferencesError::PreferencesError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

Preferences *Preferences::instance() {
    if (!s_instance) {
        const QString folder = appDataFolder();
        if (folder.isEmpty()) {
            StoreNotice::instance()->raise(
                QStringLiteral("Einstellungen werden nicht gespeichert: kein Ordner für sie gefunden. Änderungen gelten nur bis zum Beenden."));
            throw PreferencesError(QStringLiteral("Kein Ordner für die Einstellungen gefunden."));
        }
        s_instance = new Preferences(folder + QStringLiteral("/preferences.ini"));
    }
    return s_instance;
}

QCoro::Task<Preferences *> Preferences::obtain() {
    while (gate().held) co_await qCoro(&gate(), &ObtainGate::opened);
    co_return instance();
}

void Preferences::resetForTests() {
    delete s_instance;
    s_instance = nullptr;
}

void Preferences::holdObtainForTests(bool held) { gate().setHeld(held); }

Preferences::Preferences(const QString &filePath, QObject *parent) : QObject(parent), m_path(filePath) {
    // A folder that cannot be made shows at the first write.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    open();
}

void Preferences::open() {
    // The app never writes a file near this size; parsing one would hold the start up.
    const qint64 size = QFileInfo(m_path).size();
    QString damage = size > maxFileSize ? QStringLiteral("%1 Bytes").arg(size) : QString();
    if (damage.isEmpty()) {
        m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
        // Qt parses a section only when it is first read, and only then reports
        // that it is damaged: read them all before trusting the file.
        (void)m_settings->allKeys();
        const QSettings::Status status = m_settings->status();
        if (status == QSettings::NoError) return;
        m_settings.reset();
        if (status != QSettings::FormatError) {
            // A file that cannot be read is not damaged: it stays where it is, unwritten.
            m_readable = false;
            StartLog::write(QStringLiteral("Einstellungen nicht lesbar: „%1“; sie werden nicht überschrieben, es gelten die Voreinstellungen")
                                .arg(m_path));
            StoreNotice::instance()->raise(QStringLiteral("Die gespeicherten Einstellungen lassen sich nicht lesen und werden nicht "
                                                          "überschrieben. Es gelten die Voreinstellungen; Änderungen gelten nur bis zum Beenden."));
            return;
        }
        damage = QStringLiteral("nicht lesbares Format");
    }

    // Writing now would drop whatever Qt could not parse. The file goes aside
    // untouched, and the store starts empty in its place.
    const QString aside = asidePath(m_path);
    if (QFile::rename(m_path, aside)) {
        m_keptAside = aside;
        StartLog::write(QStringLiteral("Einstellungen beschädigt (%1), beiseitegelegt als „%2“; es gelten die Voreinstellungen").arg(damage, aside));
        StoreNotice::instance()->raise(QStringLiteral("Die gespeicherten Einstellungen waren beschädigt und liegen jetzt als „%1“ daneben. "
                                                      "Es gelten die Voreinstellungen.")
                                           .arg(QFileInfo(aside).fileName()));
        m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
        return;
    }
    // Left closed: nothing reads or writes it from here on.
    m_readable = false;
    StartLog::write(QStringLiteral("Einstellungen beschädigt (%1) und nicht beiseitezulegen: „%2“; sie werden nicht überschrieben, es gelten "
                                   "die Voreinstellungen")
                        .arg(damage, m_path));
    StoreNotice::instance()->raise(QStringLiteral("Die gespeicherten Einstellungen sind beschädigt und werden nicht überschrieben. "
                                                  "Es gelten die Voreinstellungen; Änderungen gelten nur bis zum Beenden."));
}

Preferences::~Preferences() {
    if (s_instance == this) s_instance = nullptr;
}

QStringList Preferences::keys() const { return m_readable ? m_settings->allKeys() : QStringList(); }

bool Preferences::contains(const QString &key) const { return m_readable && m_settings->contains(key); }

std::optional<QString> Preferences::raw(const QString &key) const {
    if (!m_readable) return std::nullopt;
    const QVariant v = m_settings->value(key);
    if (!v.isValid() || v.typeId() != QMetaType::QString) return std::nullopt;
    QString text = v.toString();
    // Far beyond any value the app writes: read as absent, so that no reader chews on it.
    if (text.size() > maxValueLength) return std::nullopt;
    return text;
}

std::optional<QString> Preferences::getText(const QString &key) const {
    const auto r = raw(key);
    if (!r || !r->startsWith(kText)) return std::nullopt;
    return r->mid(kText.size());
}

std::optional<bool> Preferences::getBool(const QString &key) const {
    const auto r = raw(key);
    if (!r || !r->startsWith(kBool)) return std::nullopt;
    const QString v = r->mid(kBool.size());
    if (v == QLatin1String("true")) return true;
    if (v == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString &key) const {
    const auto r = raw(key);
    if (!r || !r->startsWith(kInt)) return std::nullopt;
    bool ok = false;
    const qint64 n = r->mid(kInt.size()).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

std::optional<QStringList> Preferences::getTextList(const QString &key) const {
    const auto r = raw(key);
    if (!r || !r->startsWith(kList)) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r->mid(kList.size()).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : doc.array()) {
        if (!item.isString()) return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

void Preferences::store(const QString &key, const QString &encoded) {
    if (!m_readable)
        throw PreferencesError(QStringLiteral("Die Einstellungen sind beschädigt und werden nicht überschrieben."));
    if (encoded.isNull())
        m_settings->remove(key);
    else
        m_settings->setValue(key, encoded);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        StoreNotice::instance()->raise(notSavedNotice(m_path));
        throw PreferencesError(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden."));
    }
}

void Preferences::writeText(const QString &key, const QString &value) { store(key, kText + value); }
void Preferences::writeBool(const QString &key, bool value) {
    store(key, kBool + (value ? QStringLiteral("true") : QStringLiteral("false")));
}
void Preferences::writeInt(const QString &key, qint64 value) { store(key, kInt + QString::number(value)); }
void Preferences::writeTextList(const QString &key, const QStringList &value) {
    store(key, kList + QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact)));
}
void Preferences::removeKey(const QString &key) { store(key, QString()); }

QCoro::Task<> Preferences::setText(QString key, QString value) { writeText(key, value); co_return; }
QCoro::Task<> Preferences::setBool(QString key, bool value) { writeBool(key, value); co_return; }
QCoro::Task<> Preferences::setInt(QString key, qint64 value) { writeInt(key, value); co_return; }
QCoro::Task<> Preferences::setTextList(QString key, QStringList value) { writeTextList(key, value); co_return; }
QCoro::Task<> Preferences::remove(QString key) { removeKey(key); co_return; }

#include "preferences.moc"
