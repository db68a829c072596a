#pragma once
// The real main window for the window tests, built as the program builds it,
// on a fresh program state.

#include "main_window/text_area.h"
#include "main_window/ui_main_window.h"
#include "state/program_state.h"
#include "support/test_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <functional>

struct WindowFixture {
    QMainWindow window;
    Ui_MainWindow ui;

    WindowFixture()
    {
        tarnwick::programState() = tarnwick::ProgramState();
        ui.setupUi(&window);
        window.show();
    }

    tarnwick::ProgramState& state() { return tarnwick::programState(); }
    QString status() const { return ui.statusbar->currentMessage(); }

    // Types `name` into the file-name field as a user would, replacing its text.
    void typeFileName(const QString& name)
    {
        ui.logFileNameEdit->clear();
        QTest::keyClicks(ui.logFileNameEdit, name);
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void load(const QString& name, bool json = false, bool rdz = false)
    {
        typeFileName(name);
        ui.jsonCheckBox->setChecked(json);
        ui.rdzCheckBox->setChecked(rdz);
        click(ui.loadButton);
    }
};

// Fills `area` with text that does not fit, in the style sheet `sheet`,
// scrolled to the bottom: what it showed before a command.
inline void fillArea(QTextEdit* area, const QString& sheet)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("shown before %1").arg(i);
    area->setPlainText(lines.join(QLatin1Char('\n')));
    area->setStyleSheet(sheet);
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// True when `area` is scrolled to its top.
inline bool atTop(const QTextEdit* area)
{
    return area->verticalScrollBar()->value() == area->verticalScrollBar()->minimum();
}

// The paragraphs of a text area.
inline QStringList paragraphs(const QTextEdit* area)
{
    QStringList list;
    for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next())
        list << b.text();
    return list;
}

// Answers the next file dialog that opens: `answer` receives it and accepts or
// rejects it.  Call before the action that opens the dialog.
inline void answerFileDialog(std::function<void(QFileDialog*)> answer)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                answer(dialog);
                return;
            }
        }
    });
    timer->start();
}

// Types `path` into the dialog's file-name field and presses Enter, as a user would.
inline void typeIntoFileDialog(QFileDialog* dialog, const QString& path)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
}

