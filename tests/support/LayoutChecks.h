#pragma once
// What a technician would see wrong in a laid-out window: a control cut off (smaller than it
// needs to show itself, or reaching past its parent) or lying over a sibling. Checked for the
// named controls that are visible.

#include <QStringList>
#include <QWidget>

inline QStringList layoutFaults(const QWidget& window, const QStringList& names)
{
    QStringList faults;
    QList<const QWidget*> shown;
    for (const QString& name : names) {
        const auto* control = window.findChild<const QWidget*>(name);
        if (!control) {
            faults.append(name + QStringLiteral(" is missing"));
            continue;
        }
        if (!control->isVisible())
            continue;
        // A control of a fixed size has the size it was designed for.
        const bool fixed = control->minimumSize() == control->maximumSize();
        const QSize needed = control->minimumSizeHint().expandedTo(control->minimumSize());
        if (!fixed && (control->width() < needed.width() || control->height() < needed.height()))
            faults.append(QStringLiteral("%1 is cut off").arg(name));
        if (!control->parentWidget()->rect().contains(control->geometry()))
            faults.append(QStringLiteral("%1 reaches past its parent").arg(name));
        for (const QWidget* other : shown) {
            if (other->parentWidget() == control->parentWidget() &&
                other->geometry().intersects(control->geometry()))
                faults.append(QStringLiteral("%1 overlaps %2").arg(name, other->objectName()));
        }
        shown.append(control);
    }
    return faults;
}
