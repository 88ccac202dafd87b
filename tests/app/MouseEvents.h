/*
 * Each helper builds one event and hands it to sendMouse, which delivers it synchronously, so the
 * widget's handlers have run when the call returns.
 */
#pragma once
// Mouse events sent straight to a widget, as the window system delivers them.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// As Qt reports it, held is the state after the event: a press includes its own button, a release
// leaves none.
inline void press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { sendMouse(w, QEvent::MouseButtonPress, p, b, b); }
inline void move(QWidget* w, QPoint p, Qt::MouseButtons held = Qt::LeftButton) { sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, held); }
inline void release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { sendMouse(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton); }
