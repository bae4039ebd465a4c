#pragma once
// A screen's interaction in a test: answers its dialogs and pages in order
// and records everything the screen asked, closed and showed, so that a whole
// flow runs as a table without a window.
//
//     UiScript ui;
//     ui.answers = {true, UiScript::held()};
//     MatchdayPageState page;
//     page.setSession(&session);
//     page.setInteraction(&ui);
//     page.start();
//     ...
//     QCOMPARE(ui.log, QStringList({"dialog ConfirmDialog.qml: Spiel beenden?", "close"}));

#include "ui/interaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <utility>

class UiScript : public Interaction {
    Q_OBJECT
public:
    struct Asked {
        QString kind; // "dialog", "page" or "replace"
        QString file;
        QVariantMap properties;
    };

    explicit UiScript(QObject *parent = nullptr) : Interaction(parent) {}

    // An answer for a page that keeps it open until finishPage(), and for a
    // dialog that keeps it open until finishDialog().
    static QVariant held();

    // Taken in order: a dialog gets the next answer (an invalid QVariant, or
    // none left: it closed without one); a page closes with the next answer's
    // text (none left: "").
    QVariantList answers;
    // When set, it answers every dialog and page in place of `answers` (a
    // scorer asks as many darts as the game needs).
    std::function<QVariant(const Asked &)> answer;
    // Every dialog and page, in order, with its properties.
    QList<Asked> asked;
    // One line per event, in order:
    //   "dialog ConfirmDialog.qml: Spiel beenden?" (the title, or else the text, when it has one)
    //   "page FixtureScreen.qml", "replace Bobs27Screen.qml"
    //   "close undo" (or "close" without a result), "closeAbove", "closeAll"
    //   "toast Aufstellung gespeichert", "error Datenbank nicht erreichbar"
    QStringList log;
    // What isCurrent() says while no held page is open.
    bool current = true;

    // The last page asked for with this file; an empty one when none.
    Asked lastPage(const QString &file = {}) const;
    // Pages held open now.
    int heldPages() const { return int(m_held.size()); }
    // Closes the newest held page with a result.
    void finishPage(const QString &result = {});
    // Dialogs held open now; finishDialog answers the newest (an invalid
    // QVariant: it closed without an answer).
    int heldDialogs() const { return int(m_heldDialogs.size()); }
    void finishDialog(const QVariant &answer = {});
    // The log's toast lines ("toast …" and "error …").
    QStringList toasts() const;

    QCoro::Task<QString> push(QString file, QVariantMap properties) override;
    QCoro::Task<QString> replace(QString file, QVariantMap properties) override;
    void close(const QString &result) override;
    void closeAbove() override;
    void closeAll() override;
    bool isCurrent() const override { return current && m_held.isEmpty() && m_heldDialogs.isEmpty(); }
    QCoro::Task<std::optional<QVariant>> showDialog(QString file, QVariantMap properties) override;
    void toast(const QString &text, bool error = false) override;

Q_SIGNALS:
    void pageFinished();
    void dialogFinished();

private:
    struct Held {
        int id;
        QString result;
    };
    QVariant next(const Asked &asked);
    QCoro::Task<QString> page(QString kind, QString file, QVariantMap properties);
    QList<int> m_held;
    QList<Held> m_finished;
    QList<int> m_heldDialogs;
    QList<std::pair<int, QVariant>> m_dialogAnswers;
    int m_nextId = 0;
};
