#pragma once
// The platform audio player as the caller needs it: one clip at a time, and
// a report when it has ended.

#include <QObject>
#include <QString>

class ClipPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts one asset, given by its path below the assets folder. A clip that
    // cannot be played reports its end like one that played.
    virtual void play(const QString &assetPath) = 0;
    virtual void stop() = 0;
    // Lets go of the audio device; the object is not used afterwards.
    virtual void release() = 0;

Q_SIGNALS:
    void ended();
};
