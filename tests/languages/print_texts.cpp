// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Starts the program's windows as the program does, in the language the
// environment chooses, and prints a sample of what each of them shows, one
// "name=text" line each (line breaks as \n). The language tests run it under
// several environments.

#include "platform/application.h"
#include "platform/colorpicker.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "windows/aboutbox.h"
#include "windows/colordlg.h"
#include "windows/mainform.h"
#include "windows/recordsform.h"
#include "windows/rulesform.h"
#include "windows/waitform.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// The language tests compare the whole output byte for byte, so each text has to stay on one line.
// Adding, removing or reordering a call means changing both the Russian and the English sample in
// the same way.
void Print(const char *name, QString text)
{
    // The text was taken by value, so the caller's string is left alone. A carriage return is
    // spelled out too, or it would pass unseen in a failure message.
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::printf("%s=%s\n", name, text.toUtf8().constData());
}

// Runs `look` on the modal window that `open` puts up, then closes it.
template <class Window>
void WhileUp(const std::function<void()> &open, const std::function<void(Window &)> &look)
{
    // Queued before open(), which does not return while the modal window is up: the shot goes off
    // from the event loop that the window runs. If no modal window of the type Window is active by
    // then, look is skipped and its lines are missing from the output.
    QTimer::singleShot(0, [look] {
        if (auto *window = qobject_cast<Window *>(QApplication::activeModalWidget())) {
            look(*window);
            // Ends the window without pressing any of its buttons, so that open() returns and main
            // can go on.
            window->reject();
        }
    });
    open();
}

} // namespace

int main(int, char **argv)
{
    // Qt's application object keeps a reference to argc and uses argv for as long as it lives,
    // hence the statics. Only the program's name is handed on, so arguments on the command line
    // change nothing.
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    // Has to come before the first window, since Qt allows no widget without an application
    // object. Being declared first, it is also destroyed last.
    TApplication app(qtArgc, qtArgv);
    // Declared ahead of the windows that are given it, so it outlives them.
    TMainForm MainForm;
    TRulesForm RulesForm(MainForm);
    TAboutBox AboutBox;
    TColorDlg ColorDlg(MainForm);

    Print("main.caption", MainForm.windowTitle());
    Print("main.button", MainForm.Button1->text());
    Print("main.size", MainForm.Label1->text());
    Print("main.menus", QStringList{MainForm.Game1->title(), MainForm.N4->title(), MainForm.Solve1->title(),
                                    MainForm.N5->title()}
                            .join(QLatin1Char('|')));
    Print("main.items", QStringList{MainForm.NewGame1->text(), MainForm.N8->text(), MainForm.Sound1->text(),
                                    MainForm.StepbyStep1->text(), MainForm.About1->text()}
                            .join(QLatin1Char('|')));
    Print("main.status",
          MainForm.StatusBar1->PanelText(0) + QLatin1Char('|') + MainForm.StatusBar1->PanelText(2));
    // Starts a game, which turns the button's caption from "Start game!" into "Give up". The
    // question further down needs this game still running.
    MainForm.ButtonClick();
    Print("main.running", MainForm.Button1->text());

    // A message box as the player sees it: the text and the buttons.
    WhileUp<QMessageBox>([&] { MainForm.WrongFileType(); },
                         [](QMessageBox &box) {
                             Print("message.text", box.text());
                             Print("message.ok", box.buttons().at(0)->text());
                         });
    // The count is set by hand, without a move being played, so that the next click finds a game
    // worth asking about and puts up the "Abandon the game?" box.
    MainForm.Game->MoveCount = 1;
    WhileUp<QMessageBox>([&] { MainForm.ButtonClick(); },
                         [](QMessageBox &box) {
                             Print("question.text", box.text());
                             QStringList buttons;
                             for (QAbstractButton *button : box.buttons())
                                 buttons << button->text();
                             Print("question.buttons", buttons.join(QLatin1Char('|')));
                         });
    // The question comes straight from the function that words it, so no file has to exist and no
    // dialog is opened.
    Print("replace.question", FileDialogReplaceQuestion(QStringLiteral("game.sav")));

    // Qt's own dialogs, opened as the commands open them.
    WhileUp<QFileDialog>(
        [&] { MainForm.OpenDialog1.Execute(&MainForm); },
        [](QFileDialog &dialog) {
            // The child names here and below belong to the file dialog that Qt draws itself. A
            // native dialog of the desktop would have no such children to find.
            Print("open.filter",
                  dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))->currentText());
            Print("open.look_in", dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text());
        });
    WhileUp<QColorDialog>([&] { ColorDlg.ColorDialog1.Execute(&ColorDlg); },
                          [](QColorDialog &dialog) {
                              Print("picker.caption", dialog.windowTitle());
                              auto *buttons = dialog.findChild<QDialogButtonBox *>();
                              Print("picker.cancel", buttons->button(QDialogButtonBox::Cancel)->text());
                              QStringList labels;
                              // Only the captions of the input fields end in a colon; other labels
                              // in the dialog are passed over. The "&" of the mnemonics is kept,
                              // as in "Hu&e:".
                              for (const QLabel *label : dialog.findChildren<QLabel *>())
                                  if (label->text().endsWith(QLatin1Char(':')))
                                      labels << label->text();
                              Print("picker.labels", labels.join(QLatin1Char('|')));
                          });

    {
        // The block destroys the waiting window before the remaining ones are read.
        TWaitForm WaitForm(&MainForm);
        Print("wait.caption", WaitForm.windowTitle());
        Print("wait.buttons", WaitForm.Button1->text() + QLatin1Char('|') + WaitForm.Button2->text());
        Print("wait.remark", WaitForm.StatusBar1->PanelText(1));
        // Asked by its index, because the window just made shows a different remark,
        // "Thinking...". Index 8 is "Hope dies last :(".
        Print("wait.last", TWaitForm::ThinkMessage(8));
    }

    Print("rules.caption", RulesForm.windowTitle());
    Print("rules.text", RulesForm.RichEdit1->toPlainText());
    Print("colours.caption", ColorDlg.windowTitle());
    Print("colours.labels", ColorDlg.Label1->text() + QLatin1Char('|') + ColorDlg.Button1->text()
                                + QLatin1Char('|') + ColorDlg.CheckBox1->text());
    Print("about.boxes", AboutBox.GroupBox1->title() + QLatin1Char('|') + AboutBox.GroupBox2->title()
                             + QLatin1Char('|') + AboutBox.GroupBox3->title());
    Print("about.labels",
          QStringList{AboutBox.Label1->text(), AboutBox.Label2->text(), AboutBox.Label3->text(),
                      AboutBox.Label4->text(), AboutBox.Label5->text(), AboutBox.Label6->text()}
              .join(QLatin1Char('|')));
    // This text is a tooltip, not a caption.
    Print("about.hint", AboutBox.Label8->toolTip());

    // The records window with one game in its history.
    {
        TRecordsForm RecordsForm(&MainForm);
        TRecords records;
        records.CountPlayed(8);
        // One game won without help, which the chart's note sums up as "Games in the history: 1,
        // won: 1, of them with help: 0." The fixed moment, 1'798'000'000 seconds, is 23 December
        // 2026, 04:26:40 UTC.
        records.AddFinishedGame({TRecordKind::Open,
                                 8,
                                 true,
                                 false,
                                 83'412,
                                 64,
                                 QDateTime::fromSecsSinceEpoch(1'798'000'000, Qt::UTC),
                                 {}});
        RecordsForm.SetRecords(records, 8);
        // A fixed day, two after the game's, keeps the output independent of when the program
        // runs.
        RecordsForm.SetToday(QDate(2026, 12, 25));
        Print("records.caption", RecordsForm.windowTitle());
        QStringList kinds;
        for (int i = 0; i < RecordsForm.Kind1->count(); ++i)
            kinds << RecordsForm.Kind1->itemText(i);
        Print("records.kinds", RecordsForm.Label3->text() + QLatin1Char('|') + kinds.join(QLatin1Char('|')));
        Print("records.tabs",
              RecordsForm.Tabs1->tabText(0) + QLatin1Char('|') + RecordsForm.Tabs1->tabText(1));
        Print("records.buttons", RecordsForm.Reset1->text() + QLatin1Char('|') + RecordsForm.Export1->text()
                                     + QLatin1Char('|') + RecordsForm.OK1->text());
        RecordsForm.Tabs1->setCurrentIndex(TRecordsForm::ChartPage);
        Print("records.chart",
              RecordsForm.Label2->text() + QLatin1Char('|') + RecordsForm.ChartNote1->text());
        // Index 2 is the third kind printed above, the puzzles. It must be chosen before the
        // headers are read, as the seven columns expected are those of the puzzles' table.
        RecordsForm.Kind1->setCurrentIndex(2);
        QStringList columns;
        for (int c = 0; c < RecordsForm.Sides1->columnCount(); ++c)
            columns << RecordsForm.Sides1->horizontalHeaderItem(c)->text();
        Print("records.puzzles", columns.join(QLatin1Char('|')));
        Print("records.daily", RecordsForm.Daily1->text());
        // The filter holds a "|" of its own between the description and the pattern, so this line
        // shows one without any join.
        Print("records.export", RecordsForm.ExportDialog1.Filter);
    }
    return 0;
}
