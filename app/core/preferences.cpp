#include "preferences.h"

#include "app_paths.h"
#include "clock.h"
#include "preference_keys.h"
#include "start_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QPointer>
#include <QSettings>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <qcoro/qcorosignal.h>
#include <thread>

// What the store's thread found after a batch: whether writes the file
// refused still wait, unsent visits among them. Numbered, so that the UI
// thread takes no older news after newer.
struct WriteOutcome {
    quint64 serial = 0;
    bool unsaved = false;
    bool visits = false;
};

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

std::optional<bool> boolOf(const QString &stored) {
    if (!stored.startsWith(kBool)) return std::nullopt;
    const QStringView v = QStringView(stored).mid(kBool.size());
    if (v == QLatin1String("true")) return true;
    if (v == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<qint64> intOf(const QString &stored) {
    if (!stored.startsWith(kInt)) return std::nullopt;
    bool ok = false;
    const qint64 n = QStringView(stored).mid(kInt.size()).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

std::optional<QStringList> listOf(const QString &stored) {
    if (!stored.startsWith(kList)) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QStringView(stored).mid(kList.size()).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : doc.array()) {
        if (!item.isString()) return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

// A value in one of the forms the app writes, readable by its getter, and
// of the type its key holds.
bool wellFormed(const QString &key, const QVariant &value) {
    if (value.typeId() != QMetaType::QString) return false;
    const QString stored = value.toString();
    const char type = PrefKeys::storedType(key);
    if (type && (stored.size() < 2 || stored[0] != QLatin1Char(type) || stored[1] != QLatin1Char(':'))) return false;
    return stored.startsWith(kText) || boolOf(stored) || intOf(stored) || listOf(stored);
}

// `visits`: unsent visits are among what waits to be written.
QString notSavedNotice(const QString &path, bool visits) {
    QString text = QStringLiteral("Einstellungen werden nicht gespeichert: „%1“ lässt sich nicht schreiben. "
                                  "Änderungen gelten nur bis zum Beenden.")
                       .arg(QDir::toNativeSeparators(path));
    if (visits)
        text += QStringLiteral(" Nicht gesendete Aufnahmen gehen bei einem Neustart verloren, bis wieder gespeichert werden kann.");
    return text;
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

// The file as the app writes it: "[General]" and one "key=value" line per
// entry, keys of letters, digits, "_" and "-" (an id of a game or heat is
// any integer), no control characters.
bool storedKey(const QString &key) {
    if (key.isEmpty()) return false;
    for (const QChar c : key)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_') && c != QLatin1Char('-')) return false;
    return true;
}

QString readableStart(const QByteArray &line) {
    QString out;
    for (const char c : line) {
        if (out.size() == 24) return out + QStringLiteral("…");
        if (c >= 0x20 && c < 0x7f) out.append(QLatin1Char(c));
    }
    return out.trimmed();
}

// Whether a value as it stands in the file ends where it began: no quote
// left open and no escape cut off (a file cut short inside a quoted text
// reads back as the text's first part, without a word from Qt).
bool valueWhole(const QByteArray &value) {
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            if (++i == value.size()) return false;
        } else if (value[i] == '"') {
            quoted = !quoted;
        }
    }
    return !quoted;
}

// The lines of a store file: those the app could have written, and where
// the others stand ("Zeile 4 („localPl“)", or the key of a value cut short).
struct StoreScan {
    QByteArray entries;
    QStringList damaged;
};

StoreScan scanStore(const QByteArray &bytes) {
    StoreScan scan;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        const QByteArray bare = line.trimmed();
        if (bare.isEmpty() || bare == "[General]") continue;
        const qsizetype eq = line.indexOf('=');
        const QString key = eq > 0 ? QString::fromLatin1(line.left(eq).trimmed()) : QString();
        bool whole = eq > 0 && storedKey(key);
        for (qsizetype c = 0; whole && c < line.size(); ++c) whole = uchar(line[c]) >= 0x20 && line[c] != 0x7f;
        if (whole) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            (void)QString(utf8(line));
            whole = !utf8.hasError();
        }
        if (whole && !valueWhole(line.mid(eq + 1))) {
            scan.damaged.append(QStringLiteral("„%1“").arg(key));
            continue;
        }
        if (whole) {
            scan.entries += line + '\n';
            continue;
        }
        const QString start = readableStart(line);
        scan.damaged.append(start.isEmpty() ? QStringLiteral("Zeile %1").arg(i + 1) : QStringLiteral("Zeile %1 („%2“)").arg(i + 1).arg(start));
    }
    return scan;
}

// One write on its way to the file; settled once the file holds it, or once
// writing it failed.
class StoreTicket : public QObject {
    Q_OBJECT
public:
    enum State { Pending, Written, Failed };
    std::atomic<int> state{Pending};
    WriteOutcome outcome; // set before `state`
Q_SIGNALS:
    void settled();
};

// The file, written only by the store's thread, which syncs after every
// batch: the sync Qt would schedule on the thread that made the object would
// race with it.
class StoreFile : public QSettings {
public:
    using QSettings::QSettings;

protected:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::UpdateRequest) return true;
        return QSettings::event(e);
    }
};

} // namespace

// Takes the writes in order and puts them into the file on a thread of its
// own; whatever came in while the disk was busy goes in with one sync.
// Writes the file refused (a full disk) are kept and go in again with the
// next batch or retry, newer values first, until the file holds them.
class StoreWriter {
public:
    using Report = std::function<void(WriteOutcome)>;

    StoreWriter(std::unique_ptr<QSettings> file, Report report)
        : m_file(std::move(file)), m_report(std::move(report)), m_thread([this] { run(); }) {}
    ~StoreWriter() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
            m_retry = true; // a last try for what the disk refused: it may have room again
        }
        m_wake.notify_all();
        m_thread.join(); // what is still queued is written first
    }

    // encoded null: the key goes. `announce`: the ticket signals when settled.
    std::shared_ptr<StoreTicket> put(const QString &key, const QString &encoded, bool announce) {
        return put({{key, encoded}}, announce);
    }

    // Several changes in one batch, in order: they reach the file with one
    // sync, under one ticket.
    std::shared_ptr<StoreTicket> put(const QList<std::pair<QString, QString>> &changes, bool announce) {
        auto ticket = std::make_shared<StoreTicket>();
        {
            const std::lock_guard lock(m_mutex);
            for (qsizetype i = 0; i < changes.size(); ++i)
                m_queue.append({changes[i].first, changes[i].second, ticket, announce && i == changes.size() - 1});
        }
        m_wake.notify_all();
        return ticket;
    }

    // The refused writes go in again.
    void retry() {
        {
            const std::lock_guard lock(m_mutex);
            m_retry = true;
        }
        m_wake.notify_all();
    }

    void wait(const StoreTicket &ticket) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return ticket.state != StoreTicket::Pending; });
    }

private:
    struct Change {
        QString key;
        QString encoded;
        std::shared_ptr<StoreTicket> ticket;
        bool announce = false;
    };

    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_retry || !m_queue.isEmpty(); });
            if (m_queue.isEmpty() && !m_retry) return;
            const QList<Change> batch = std::exchange(m_queue, {});
            m_retry = false;
            lock.unlock();
            QMap<QString, QString> changes = m_unsaved;
            for (const Change &c : batch) changes.insert(c.key, c.encoded);
            const bool written = write(changes);
            m_unsaved = written ? QMap<QString, QString>() : changes;
            WriteOutcome outcome{++m_serial, !m_unsaved.isEmpty(), false};
            for (auto it = m_unsaved.cbegin(); it != m_unsaved.cend(); ++it)
                outcome.visits = outcome.visits || (PrefKeys::holdsUnsentVisits(it.key()) && !it.value().isNull());
            lock.lock();
            for (const Change &c : batch) {
                c.ticket->outcome = outcome;
                c.ticket->state = written ? StoreTicket::Written : StoreTicket::Failed;
            }
            m_wake.notify_all();
            // Whoever waits without blocking hears of it on the ticket's thread.
            for (const Change &c : batch) {
                if (!c.announce) continue;
                const std::shared_ptr<StoreTicket> ticket = c.ticket;
                QMetaObject::invokeMethod(ticket.get(), [ticket] { emit ticket->settled(); }, Qt::QueuedConnection);
            }
            m_report(outcome);
        }
    }

    bool write(const QMap<QString, QString> &changes) {
        // A file once refused reports so for good: the next attempt goes
        // through a new one, which takes over what Qt still holds unwritten.
        if (m_refused) {
            auto fresh = std::make_unique<StoreFile>(m_file->fileName(), QSettings::IniFormat);
            // Both live on the UI thread, which takes their update events
            // (see StoreFile) and so is the one to delete the old one.
            QCoreApplication *app = QCoreApplication::instance();
            if (app) fresh->moveToThread(app->thread());
            QSettings *old = std::exchange(m_file, std::move(fresh)).release();
            if (app) old->deleteLater();
            else delete old;
        }
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (it.value().isNull())
                m_file->remove(it.key());
            else
                m_file->setValue(it.key(), it.value());
        }
        m_file->sync();
        m_refused = m_file->status() != QSettings::NoError;
        return !m_refused;
    }

    std::unique_ptr<QSettings> m_file;
    Report m_report;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QList<Change> m_queue;
    bool m_retry = false;
    bool m_stop = false;
    // The store's thread alone:
    QMap<QString, QString> m_unsaved; // refused, in key order; a null value removes its key
    bool m_refused = false;
    quint64 m_serial = 0;
    std::thread m_thread; // last: it starts once the rest stands
};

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

void StoreNotice::withdraw(const QString &text) {
    m_raised.removeAll(text);
    if (m_text == text) dismiss();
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
    if (!m_settings) return;
    for (const QString &key : m_settings->allKeys()) m_values.insert(key, m_settings->value(key));
    m_retry = new ClockTimer(this);
    connect(m_retry, &ClockTimer::timeout, this, [this] { m_writer->retry(); });
    m_writer = std::make_unique<StoreWriter>(std::move(m_settings), [this](WriteOutcome outcome) {
        QMetaObject::invokeMethod(this, [this, outcome] { noteOutcome(outcome); }, Qt::QueuedConnection);
    });
}

void Preferences::open() {
    // The app never writes a file near this size; parsing one would hold the start up.
    const qint64 size = QFileInfo(m_path).size();
    if (size > maxFileSize) {
        putAside(QStringLiteral("%1 Bytes").arg(size), {}, {});
        return;
    }
    m_settings = std::make_unique<StoreFile>(m_path, QSettings::IniFormat);
    // Qt parses a section only when it is first read, and only then reports
    // that it is damaged: read them all before trusting the file.
    const QStringList keys = m_settings->allKeys();
    const QSettings::Status status = m_settings->status();
    if (status != QSettings::NoError && status != QSettings::FormatError) {
        m_settings.reset();
        // A file that cannot be read is not damaged: it stays where it is, unwritten.
        m_readable = false;
        StartLog::write(QStringLiteral("Einstellungen nicht lesbar: „%1“; sie werden nicht überschrieben, es gelten die Voreinstellungen")
                            .arg(m_path));
        StoreNotice::instance()->raise(QStringLiteral("Die gespeicherten Einstellungen lassen sich nicht lesen und werden nicht "
                                                      "überschrieben. Es gelten die Voreinstellungen; Änderungen gelten nur bis zum Beenden."));
        return;
    }
    // Qt reads past much of what the app never writes (NUL bytes, a key cut
    // short, garbage in a key), so the file's own lines decide too.
    QFile file(m_path);
    const StoreScan scan = scanStore(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    file.close();
    bool intact = status == QSettings::NoError && scan.damaged.isEmpty();
    for (qsizetype i = 0; intact && i < keys.size(); ++i) intact = storedKey(keys[i]) && wellFormed(keys[i], m_settings->value(keys[i]));
    if (intact) return;
    m_settings.reset();
    putAside(QStringLiteral("nicht lesbares Format"), scan.entries, scan.damaged);
}

void Preferences::putAside(const QString &damage, const QByteArray &entries, QStringList lost) {
    // Writing over the file would drop whatever could not be read. It goes
    // aside untouched, and a new one takes every entry that is still whole.
    const QString aside = asidePath(m_path);
    if (!QFile::rename(m_path, aside)) {
        // Left closed: nothing reads or writes it from here on.
        m_readable = false;
        StartLog::write(QStringLiteral("Einstellungen beschädigt (%1) und nicht beiseitezulegen: „%2“; sie werden nicht überschrieben, es "
                                       "gelten die Voreinstellungen")
                            .arg(damage, m_path));
        StoreNotice::instance()->raise(QStringLiteral("Die gespeicherten Einstellungen sind beschädigt und werden nicht überschrieben. "
                                                      "Es gelten die Voreinstellungen; Änderungen gelten nur bis zum Beenden."));
        return;
    }
    m_keptAside = aside;
    if (!entries.isEmpty()) {
        // Should this fail, the entries stay in the file aside and the first
        // write of the app says that the store cannot be written.
        QFile rebuilt(m_path);
        if (rebuilt.open(QIODevice::WriteOnly)) rebuilt.write("[General]\n" + entries);
    }
    m_settings = std::make_unique<StoreFile>(m_path, QSettings::IniFormat);
    // A value cut short, or one of no type the app writes, cannot be read either.
    for (const QString &key : m_settings->allKeys()) {
        if (storedKey(key) && wellFormed(key, m_settings->value(key))) continue;
        lost.append(QStringLiteral("„%1“").arg(key));
        m_settings->remove(key);
    }
    m_settings->sync();
    const bool keptSome = !m_settings->allKeys().isEmpty();
    QString log = QStringLiteral("Einstellungen beschädigt (%1), beiseitegelegt als „%2“").arg(damage, aside);
    if (!lost.isEmpty()) log += QStringLiteral("; nicht lesbar: ") + lost.join(QStringLiteral(", "));
    StartLog::write(log + (keptSome ? QStringLiteral("; alles andere übernommen") : QStringLiteral("; es gelten die Voreinstellungen")));
    QString shown = lost.mid(0, 4).join(QStringLiteral(", "));
    if (lost.size() > 4) shown += QStringLiteral(" und %1 weitere").arg(lost.size() - 4);
    QString notice = QStringLiteral("Die gespeicherten Einstellungen waren beschädigt und liegen jetzt als „%1“ daneben.")
                         .arg(QFileInfo(aside).fileName());
    if (!lost.isEmpty()) notice += QStringLiteral(" Nicht lesbar: ") + shown + QLatin1Char('.');
    notice += keptSome ? QStringLiteral(" Alles andere ist übernommen.") : QStringLiteral(" Es gelten die Voreinstellungen.");
    StoreNotice::instance()->raise(notice);
}

Preferences::~Preferences() {
    if (s_instance == this) s_instance = nullptr;
}

QStringList Preferences::keys() const {
    QStringList all = m_values.keys();
    std::sort(all.begin(), all.end());
    return all;
}

bool Preferences::contains(const QString &key) const { return m_values.contains(key); }

std::optional<QString> Preferences::raw(const QString &key) const {
    const QVariant v = m_values.value(key);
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
    return r ? boolOf(*r) : std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString &key) const {
    const auto r = raw(key);
    return r ? intOf(*r) : std::nullopt;
}

std::optional<QStringList> Preferences::getTextList(const QString &key) const {
    const auto r = raw(key);
    return r ? listOf(*r) : std::nullopt;
}

void Preferences::failed() { throw PreferencesError(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.")); }

void Preferences::noteOutcome(const WriteOutcome &outcome) {
    if (outcome.serial <= m_outcomeSerial) return;
    m_outcomeSerial = outcome.serial;
    StoreNotice *notice = StoreNotice::instance();
    if (!outcome.unsaved) {
        // The file holds everything again.
        m_retry->stop();
        notice->withdraw(notSavedNotice(m_path, false));
        notice->withdraw(notSavedNotice(m_path, true));
        return;
    }
    // Once the unsent visits are written, only the settings wait.
    if (!outcome.visits) notice->withdraw(notSavedNotice(m_path, true));
    notice->raise(notSavedNotice(m_path, outcome.visits));
    if (!m_retry->isActive()) m_retry->start(retryMs);
}

void Preferences::store(const QString &key, const QString &encoded) {
    if (!m_writer)
        throw PreferencesError(QStringLiteral("Die Einstellungen sind beschädigt und werden nicht überschrieben."));
    // Read back as written for the rest of the run, even when the disk refuses it.
    if (encoded.isNull())
        m_values.remove(key);
    else
        m_values.insert(key, encoded);
    const std::shared_ptr<StoreTicket> ticket = m_writer->put(key, encoded, false);
    m_writer->wait(*ticket);
    noteOutcome(ticket->outcome);
    if (ticket->state == StoreTicket::Failed) failed();
}

QCoro::Task<> Preferences::storeInBackground(QString key, QString encoded) {
    return storeInBackground(QList<std::pair<QString, QString>>{{key, encoded}});
}

QCoro::Task<> Preferences::storeInBackground(QList<std::pair<QString, QString>> changes) {
    if (!m_writer)
        throw PreferencesError(QStringLiteral("Die Einstellungen sind beschädigt und werden nicht überschrieben."));
    for (const auto &[key, encoded] : changes) {
        if (encoded.isNull())
            m_values.remove(key);
        else
            m_values.insert(key, encoded);
    }
    const std::shared_ptr<StoreTicket> ticket = m_writer->put(changes, true);
    const QPointer<Preferences> self(this);
    if (ticket->state == StoreTicket::Pending) co_await qCoro(ticket.get(), &StoreTicket::settled);
    if (self) self->noteOutcome(ticket->outcome);
    if (ticket->state == StoreTicket::Failed) failed();
}

QCoro::Task<> Preferences::writeTextInBackground(QString key, QString value) { return storeInBackground(key, kText + value); }
QCoro::Task<> Preferences::writeBoolsInBackground(QList<std::pair<QString, bool>> values) {
    QList<std::pair<QString, QString>> changes;
    for (const auto &[key, value] : values) changes.append({key, kBool + (value ? QStringLiteral("true") : QStringLiteral("false"))});
    return storeInBackground(changes);
}
QCoro::Task<> Preferences::removeKeyInBackground(QString key) { return storeInBackground(key, QString()); }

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
QCoro::Task<> Preferences::remove(QString key) { removeKey(key); co_return; }

#include "preferences.moc"
