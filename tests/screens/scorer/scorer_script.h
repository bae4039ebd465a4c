#pragma once
// The online scorer's dialogs, pages and toasts answered by a script: each
// question takes the next answer in order and is written down, so a whole
// flow runs as a table without a window.

#include "screens/scorer/scorer_ending.h"
#include "screens/local_game/local_summary_screen.h"
#include "screens/scorer/scorer_screen_state.h"
#include "ui/interaction.h"
#include "support/test_gate.h"

#include <QJsonDocument>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace scorer {

// Holds a question open until the test answers it.
struct Held {
    TestGate gate;
    QVariant value;
    bool answered = false;
    void answer(const QVariant &v) {
        value = v;
        answered = true;
        gate.open();
    }
};

struct Script {
    // Answers in order: a value, an invalid QVariant (dismissed), "hold" (the
    // test answers through `held`), and for the waiting dialog "wait" (it runs
    // until the queue is empty or given up) or false ("Zurück zum Spiel").
    QList<QVariant> answers;
    QStringList asked;      // "<dialog file> <title or first property>", "confirm <title> | <text>", "correct <score>"
    QStringList messages;   // the message dialogs: "<name>: <title> | <text>"
    QStringList toasts;     // "! <text>" for errors
    QList<LocalGame> summaries;
    QStringList subtitles;
    QList<bool> rematch; // whether a summary offered "Revanche"
    QStringList pages;
    int closedAll = 0;
    QString summaryResult = QStringLiteral("done");
    int closedAbove = 0;
    int closedPages = 0;
    QList<std::shared_ptr<Held>> held;
    QList<QPointer<SyncWait>> waits;

    QVariant next() { return answers.isEmpty() ? QVariant() : answers.takeFirst(); }
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last(); }
};

// The scorer's interaction in a test: answers from the script.
class ScriptUi : public Interaction {
public:
    explicit ScriptUi(std::shared_ptr<Script> script) : m_s(std::move(script)) {}

    QCoro::Task<std::optional<QVariant>> showDialog(QString file, QVariantMap properties) override {
        const std::shared_ptr<Script> s = m_s;
        if (file == QLatin1String("ScorerMessageDialog.qml")) {
            s->messages << properties.value("name").toString() + QStringLiteral(": ") + properties.value("title").toString() +
                               QStringLiteral(" | ") + properties.value("text").toString();
            co_return QVariant(true);
        }
        QString what = file;
        if (file == QLatin1String("ConfirmKeyDialog.qml"))
            what = QStringLiteral("confirm ") + properties.value("title").toString() + QStringLiteral(" | ") + properties.value("text").toString();
        else if (file == QLatin1String("CorrectionDialog.qml"))
            what = QStringLiteral("correct ") + properties.value("score").toString() + (properties.value("bust").toBool() ? QStringLiteral(" bust") : QString());
        else if (properties.contains("title"))
            what += QLatin1Char(' ') + properties.value("title").toString();
        if (properties.contains("minimum")) what += QStringLiteral(" ab ") + properties.value("minimum").toString();
        s->asked << what;
        const QVariant answer = s->next();
        if (file == QLatin1String("SyncWaitDialog.qml")) {
            auto *wait = properties.value("wait").value<SyncWait *>();
            s->waits << wait;
            if (answer.toString() == QLatin1String("wait") && wait) {
                wait->begin();
                const bool empty = co_await qCoro(wait, &SyncWait::finished);
                co_return QVariant(empty);
            }
            co_return answer.isValid() ? std::optional<QVariant>(answer) : std::nullopt;
        }
        co_return co_await answerOf(s, answer);
    }

    // The only page the scorer pushes: the summary of its game.
    QCoro::Task<QString> push(QString file, QVariantMap properties) override {
        if (const LocalSummary summary = properties.value("summary").value<LocalSummary>(); summary.game) {
            m_s->summaries << *summary.game;
            m_s->subtitles << summary.subtitle.value_or(QString());
            m_s->rematch << summary.allowRematch;
        }
        m_s->pages << file;
        co_return m_s->summaryResult;
    }
    QCoro::Task<QString> replace(QString file, QVariantMap) override {
        m_s->pages << QStringLiteral("replace ") + file;
        co_return QString();
    }
    void close(const QString &) override { ++m_s->closedPages; }
    void closeAbove() override { ++m_s->closedAbove; }
    void closeAll() override { ++m_s->closedAll; }
    bool isCurrent() const override { return true; }
    void toast(const QString &text, bool error) override { m_s->toasts << (error ? QStringLiteral("! ") : QString()) + text; }

private:
    static QCoro::Task<std::optional<QVariant>> answerOf(std::shared_ptr<Script> s, QVariant answer) {
        if (answer.toString() == QLatin1String("hold")) {
            auto h = std::make_shared<Held>();
            s->held << h;
            if (!h->answered) co_await qCoro(&h->gate, &TestGate::opened);
            co_return h->value.isValid() ? std::optional<QVariant>(h->value) : std::nullopt;
        }
        co_return answer.isValid() ? std::optional<QVariant>(answer) : std::nullopt;
    }

    std::shared_ptr<Script> m_s;
};

} // namespace scorer
