#include "platform/application.h"
#include "windows/aboutbox.h"
#include "windows/mainform.h"

int main(int, char **argv)
{
    // The game takes no arguments; Qt is not handed any either.
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    TApplication app(qtArgc, qtArgv);
    TMainForm MainForm;
    // The auxiliary windows come after the main window, in the order
    // RulesForm, AboutBox, ColorDlg, and live until the program ends.
    TAboutBox AboutBox;
    MainForm.AboutBox = &AboutBox;
    MainForm.ShowCentred();
    return app.exec();
}
