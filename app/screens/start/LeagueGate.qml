import QtQuick
import QtQuick.Controls
import Quillon

// The league way: the areas while logged in, the login form when no login
// was kept, else the resume view. It changes in place with the Session.
Item {
    id: gate
    objectName: "leagueGate"

    LeagueGateState { id: logic; view: gate }

    Loader {
        objectName: "leagueGate-" + logic.page
        anchors.fill: parent
        sourceComponent: logic.page === "areas" ? areas : (logic.page === "login" ? login : resume)
    }

    Component { id: areas; AreaScreen {} }
    Component { id: login; LoginScreen {} }
    Component {
        id: resume
        ResumeScreen {
            resuming: logic.resuming
            message: logic.resumeError
            onRetry: logic.retry()
            onForget: logic.forget()
        }
    }
}
