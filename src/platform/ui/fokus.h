#pragma once
// "Entering" and "leaving" a control as the user moves the focus: focus-in
// and focus-out, but not when the whole window is (de)activated (a message
// box opens) or a drop-down list pops up. Leaving is not editingFinished,
// which fires on Enter too and not when the focus moves by code.

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class Fokushandler : public QObject {
public:
    Fokushandler(QWidget* w, QEvent::Type art, std::function<void()> f) : QObject(w), art_(art), f_(std::move(f))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == art_ && o == parent()) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                f_();
        }
        return false;
    }

private:
    QEvent::Type art_;
    std::function<void()> f_;
};

inline void BeimBetreten(QWidget* w, std::function<void()> f)
{
    new Fokushandler(w, QEvent::FocusIn, std::move(f));
}
inline void BeimVerlassen(QWidget* w, std::function<void()> f)
{
    new Fokushandler(w, QEvent::FocusOut, std::move(f));
}

// For a form's destructor: Qt moves the focus and hides the children only
// after the form's own members are gone, so the form's focus handlers and the
// connections its children have to it are cut first; they would otherwise
// run on a half-destroyed form.
inline void FormhandlerLoesen(QWidget* form)
{
    const QList<QObject*> kinder = form->findChildren<QObject*>();
    for (QObject* o : kinder)
        QObject::disconnect(o, nullptr, form, nullptr);
    for (QObject* o : kinder)
        if (auto* h = dynamic_cast<Fokushandler*>(o))
            delete h;
}
