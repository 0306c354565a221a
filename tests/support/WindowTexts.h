/*
 * Reads a live window's widgets and reports plain data, so that a test can compare texts or print
 * what does not fit. Two separate walks do the work, of() for the texts and cutOff() for the
 * sizes; each visits the window and all its descendants and passes over what is not visible. Both
 * describe the moment of the call: the window has to be shown, and for cutOff() laid out, before
 * the result means anything. of() gathers entries generously, through addActions() and addItems()
 * for menus and item views, and drops the blank ones at the end. Both walks name a widget through
 * nameOf(), so their reports match.
 */
#pragma once
// What a window shows a technician, read from its widgets: its caption, the labels, buttons,
// group titles, tabs, menus and their entries, tool tips, the headers and cells of its tables,
// the texts of its lists, fields and logs, a message box's text. And what of it is cut off: a
// label, a button or a group title narrower than its text, a table header or a tab that elides
// its text.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>

namespace WindowTexts {

// One text and its place. `where` is a label for reading, not a key: all cells of a table share
// one, and a field's text and placeholder differ only by a suffix.
struct Text {
    QString where; // "Label_BeaconStatus", "menu File", ...
    QString text;
};

// An unnamed QLabel is reported as "QLabel", so several unnamed widgets of one class cannot be
// told apart by this name.
inline QString nameOf(const QObject* object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// Reduces markup to the words on the screen: "<b>Ready</b>" becomes "Ready". With AutoText Qt's
// own guess decides; text declared as plain keeps its angle brackets.
inline QString shownText(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// Depth first: an entry comes before those of its submenu, and the path in `where` grows with each
// level. With a menu "&File" in the menu bar, the entry itself stands under "menu" and its
// children under "menu > &File", ampersand included. A hidden action takes its whole submenu with
// it.
inline void addActions(const QList<QAction*>& actions, const QString& where, QList<Text>& texts)
{
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        texts.append({where, action->text()});
        // Qt falls back to the action's text when no tool tip is set, and an equal one would only
        // repeat the entry. The comparison is exact, so "&Open" and "Open" count as different and
        // both are listed.
        if (!action->toolTip().isEmpty() && action->toolTip() != action->text())
            texts.append({where + QStringLiteral(" tool tip"), action->toolTip()});
        if (action->menu())
            addActions(action->menu()->actions(), where + QStringLiteral(" > ") + action->text(),
                       texts);
    }
}

// Reads the model rather than the painted view, so rows scrolled out of sight and hidden columns
// are included. Only top-level rows are visited; children of tree items are not.
inline void addItems(const QAbstractItemView* view, QList<Text>& texts)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QString where = nameOf(view);
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const int count = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
        for (int section = 0; section < count; ++section) {
            // The numbering test covers both orientations: section 0 headed "1" is left out, while
            // section 0 headed "2" is kept.
            const QString header = model->headerData(section, orientation).toString();
            // Unlabelled rows are numbered by Qt itself.
            if (!header.isEmpty() && header != QString::number(section + 1))
                texts.append({where + QStringLiteral(" header"), header});
        }
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // A cell's tool tip is listed under the same `where` as its text, directly after it.
            for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
                const QString text = index.data(role).toString();
                if (!text.isEmpty())
                    texts.append({where, text});
            }
        }
    }
}

// Every text the window shows now (its visible widgets), with where it is.
inline QList<Text> of(QWidget* window)
{
    QList<Text> texts;
    texts.append({QStringLiteral("caption"), window->windowTitle()});
    // Taken from the box itself because the details can be folded away while it is open. The box's
    // visible labels are visited again below, so a message may appear twice in the result.
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        texts.append({QStringLiteral("message"), shownText(box->text(), box->textFormat())});
        texts.append({QStringLiteral("message"), shownText(box->informativeText())});
        texts.append({QStringLiteral("message"), box->detailedText()});
    }
    // findChildren() searches all levels but leaves out the window itself, hence the prepend.
    // Dialogs parented to the window are descendants too and are read while they are visible.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // A widget counts as visible only if its ancestors are, so the contents of an unselected
        // tab page are skipped.
        if (!widget->isVisible())
            continue;
        const QString where = nameOf(widget);
        if (!widget->toolTip().isEmpty())
            texts.append({where + QStringLiteral(" tool tip"), shownText(widget->toolTip())});
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.append({where, shownText(label->text(), label->textFormat())});
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.append({where, button->text()});
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts.append({where, group->title()});
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            // The captions of all tabs are read here, also of those whose pages are skipped as not
            // visible.
            for (int tab = 0; tab < tabs->count(); ++tab)
                texts.append({where, tabs->tabText(tab)});
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // A password field shows dots or nothing, so its real text must not be listed; its
            // placeholder still is.
            if (edit->echoMode() == QLineEdit::Normal)
                texts.append({where, edit->text()});
            texts.append({where + QStringLiteral(" placeholder"), edit->placeholderText()});
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // All choices are listed, not just the current one, since the closed popup's list is
            // not visible to this walk.
            for (int item = 0; item < combo->count(); ++item)
                texts.append({where, combo->itemText(item)});
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            texts.append({where, plain->toPlainText()});
        else if (auto* rich = qobject_cast<QTextEdit*>(widget))
            texts.append({where, rich->toPlainText()});
        else if (auto* progress = qobject_cast<QProgressBar*>(widget)) {
            if (progress->isTextVisible())
                texts.append({where, progress->text()});
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            // A header shows its table's header texts, read with the table.
            if (!qobject_cast<QHeaderView*>(view))
                addItems(view, texts);
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget))
            addActions(bar->actions(), QStringLiteral("menu"), texts);
        // Context menus: the widget's own actions.
        if (widget->contextMenuPolicy() == Qt::ActionsContextMenu)
            addActions(widget->actions(), where + QStringLiteral(" context menu"), texts);
    }
    QList<Text> shown;
    // The branches above append without checking for blanks; this is the one place that removes
    // them. Trimming is for the test only, the text is kept with its spaces.
    for (const Text& text : texts) {
        if (!text.text.trimmed().isEmpty())
            shown.append(text);
    }
    return shown;
}

// What of the window is too small for its text now.
inline QStringList cutOff(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        const QString where = nameOf(widget);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            // A wrapping label can take any width, so its height is what tells: 32 px high where
            // its width calls for 48 means a line is lost. Without wrapping, the width of the size
            // hint is the measure.
            if (label->wordWrap()) {
                // The widget's text is the last argument here and in the reports below, so a "%1"
                // inside it is not filled in by a later arg().
                if (label->height() < label->heightForWidth(label->width()))
                    faults.append(QStringLiteral("%1 (%2 px high, needs %3): %4")
                                      .arg(where)
                                      .arg(label->height())
                                      .arg(label->heightForWidth(label->width()))
                                      .arg(label->text()));
            } else if (label->width() < label->sizeHint().width()) {
                faults.append(QStringLiteral("%1 (%2 px wide, needs %3): %4")
                                  .arg(where)
                                  .arg(label->width())
                                  .arg(label->sizeHint().width())
                                  .arg(label->text()));
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A button with only an icon has no text to lose and is passed over.
            if (!button->text().isEmpty() && button->width() < button->minimumSizeHint().width())
                faults.append(QStringLiteral("%1 (%2 px wide, needs %3): %4")
                                  .arg(where)
                                  .arg(button->width())
                                  .arg(button->minimumSizeHint().width())
                                  .arg(button->text()));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            // The hint covers the title and also the minimum of the group's layout, so contents
            // squeezed too narrow are reported under the title as well.
            if (group->width() < group->minimumSizeHint().width())
                faults.append(QStringLiteral("%1 (%2 px wide, needs %3): %4")
                                  .arg(where)
                                  .arg(group->width())
                                  .arg(group->minimumSizeHint().width())
                                  .arg(group->title()));
        } else if (auto* table = qobject_cast<QTableView*>(widget)) {
            // A cell narrower than its text; the last column, stretched to the table's edge,
            // may elide a long value.
            const QAbstractItemModel* model = table->model();
            if (!model)
                continue;
            // Qt's item delegate leaves the focus margin plus one pixel on each side of the text.
            // With a metric of 2 that makes 2 * (2 + 1) = 6, so a text of 94 px needs a column of
            // 100.
            const int margin =
                2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
            const int lastColumn = model->columnCount() - 1;
            for (int column = 0; column <= lastColumn; ++column) {
                // A hidden column has width 0 and would otherwise be reported for each of its
                // texts.
                if (table->isColumnHidden(column) ||
                    (column == lastColumn && table->horizontalHeader()->stretchLastSection()))
                    continue;
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex index = model->index(row, column);
                    const QString text = index.data().toString();
                    if (text.isEmpty() || table->isRowHidden(row))
                        continue;
                    // A cell may bring its own font, and a bold one needs more room than the
                    // table's font suggests.
                    const QVariant font = index.data(Qt::FontRole);
                    const QFontMetrics metrics(font.isValid() ? font.value<QFont>()
                                                              : table->font());
                    const int needed = metrics.horizontalAdvance(text) + margin;
                    if (table->columnWidth(column) < needed)
                        faults.append(QStringLiteral("%1 cell %2,%3 (%4 px wide, needs %5): %6")
                                          .arg(where)
                                          .arg(row)
                                          .arg(column)
                                          .arg(table->columnWidth(column))
                                          .arg(needed)
                                          .arg(text));
                }
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            // Row headers are not checked. The table's column header arrives here as a widget of
            // its own, separately from the cells above.
            if (header->orientation() != Qt::Horizontal || !header->model())
                continue;
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString text =
                    header->model()->headerData(section, Qt::Horizontal).toString();
                // The header's own hint includes its margins, so none is added as for the cells.
                // The report names the parent, which is the table, to match the cell reports.
                const int needed = header->sectionSizeHint(section);
                if (!text.isEmpty() && header->sectionSize(section) < needed)
                    faults.append(QStringLiteral("%1 header %2 (%3 px wide, needs %4): %5")
                                      .arg(nameOf(header->parentWidget()))
                                      .arg(section)
                                      .arg(header->sectionSize(section))
                                      .arg(needed)
                                      .arg(text));
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                QString text = tabs->tabText(tab);
                // The ampersand marks the shortcut letter and is not drawn as such: "&Log" is
                // measured as "Log", while the report keeps the original text.
                text.remove(QLatin1Char('&'));
                const int needed =
                    tabs->fontMetrics().horizontalAdvance(text) +
                    tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
                // A text of 60 px with a style spacing of 24 needs a tab of 84 px; at 80 it is
                // reported.
                if (tabs->tabRect(tab).width() < needed)
                    faults.append(QStringLiteral("%1 tab %2: %3")
                                      .arg(nameOf(tabs->parentWidget()))
                                      .arg(tab)
                                      .arg(tabs->tabText(tab)));
            }
        }
    }
    return faults;
}

} // namespace WindowTexts
