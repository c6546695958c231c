#include "platform/application.h"
#include "windows/mainform.h"

int main(int, char **argv)
{
    // The game takes no arguments; Qt is not handed any either.
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    TApplication app(qtArgc, qtArgv);
    TMainForm mainForm;
    mainForm.ShowCentred();
    return app.exec();
}
