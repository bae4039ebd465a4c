#pragma once
// The animations' clock in a test's hand. While it lives, every animation of
// the thread (a page sliding in or out, a popup fading, a palette's fade)
// moves only when the test steps it, one frame of 16 ms at a time with the
// events each frame brings, as a render loop moves them: a test can act in
// the middle of a transition, with the app's own transitions on.

#include <QAnimationDriver>
#include <QCoreApplication>

class AnimationClock : public QAnimationDriver {
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }
    AnimationClock(const AnimationClock &) = delete;
    AnimationClock &operator=(const AnimationClock &) = delete;

    qint64 elapsed() const override { return m_now; }
    qint64 now() const { return m_now; }
    // On by `ms`, frame by frame.
    void step(int ms) {
        for (int gone = 0; gone < ms; gone += frameMs) {
            m_now += frameMs;
            advance();
            QCoreApplication::processEvents();
        }
    }

    static constexpr int frameMs = 16;

private:
    qint64 m_now = 0;
};
