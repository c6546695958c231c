#include "platform/application.h"
#include "windows/mainform.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TMainForm mainForm;
    mainForm.ShowCentred();
    return app.exec();
}
