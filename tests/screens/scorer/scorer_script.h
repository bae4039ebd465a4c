#pragma once
// The online scorer's dialogs, pages and toasts answered by a script: each
// question takes the next answer in order and is written down, so a whole
// flow runs as a table without a window.

#include "screens/scorer/scorer_ending.h"
#include "screens/scorer/scorer_screen_state.h"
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
    QString summaryResult = QStringLiteral("done");
    int closedAbove = 0;
    int closedPages = 0;
    QList<std::shared_ptr<Held>> held;
    QList<QPointer<SyncWait>> waits;

    QVariant next() { return answers.isEmpty() ? QVariant() : answers.takeFirst(); }
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last(); }
};

class ScriptUi : public ScorerUi {
public:
    explicit ScriptUi(std::shared_ptr<Script> script) : m_s(std::move(script)) {}

    QCoro::Task<std::optional<QVariant>> dialog(QString file, QVariantMap properties) override {
        const std::shared_ptr<Script> s = m_s;
        if (file == QLatin1String("ScorerMessageDialog.qml")) {
            s->messages << properties.value("name").toString() + QStringLiteral(": ") + properties.value("title").toString() +
                               QStringLiteral(" | ") + properties.value("text").toString();
            co_return QVariant(true);
        }
        QString what = file;
        if (properties.contains("title")) what += QLatin1Char(' ') + properties.value("title").toString();
        if (properties.contains("minimum")) what += QStringLiteral(" ab ") + properties.value("minimum").toString();
        s->asked << what;
        const QVariant answer = s->next();
        if (file == QLatin1String("SyncWaitDialog.qml")) {
            auto *wait = properties.value("wait").value<SyncWait *>();
            s->waits << wait;
            if (answer.toString() == QLatin1String("wait") && wait) {
                wait->begin();
                const auto empty = co_await qCoro(wait, &SyncWait::finished);
                co_return QVariant(empty);
            }
            co_return answer.isValid() ? std::optional<QVariant>(answer) : std::nullopt;
        }
        co_return co_await answerOf(s, answer);
    }

    QCoro::Task<bool> confirmKey(QString title, QString text) override {
        const std::shared_ptr<Script> s = m_s;
        s->asked << QStringLiteral("confirm ") + title + QStringLiteral(" | ") + text;
        const auto answer = co_await answerOf(s, s->next());
        co_return answer && answer->toBool();
    }

    QCoro::Task<std::optional<int>> correction(bool bust, int score) override {
        const std::shared_ptr<Script> s = m_s;
        s->asked << QStringLiteral("correct ") + QString::number(score) + (bust ? QStringLiteral(" bust") : QString());
        const auto answer = co_await answerOf(s, s->next());
        if (!answer || !answer->isValid()) co_return std::nullopt;
        co_return answer->toInt();
    }

    QCoro::Task<QString> summary(LocalGame game, QString subtitle) override {
        m_s->summaries << game;
        m_s->subtitles << subtitle;
        co_return m_s->summaryResult;
    }

    void toast(const QString &text, bool error) override { m_s->toasts << (error ? QStringLiteral("! ") : QString()) + text; }
    void closeAbove() override { ++m_s->closedAbove; }
    void closePage() override { ++m_s->closedPages; }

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
