#include "main_window/ui_main_window.h"

#include "state/status_messages.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>

namespace {

template <class W>
W* makeControl(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    W* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QAction* makeAction(QMainWindow* window, const char* name)
{
    QAction* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

}  // namespace

// The program's icon at every size its resource holds (data/CMakeLists.txt
// renders them).  Outside the anonymous namespace: Q_INIT_RESOURCE declares the
// resource's initialiser in the namespace it is called from.
static QIcon programIcon()
{
    Q_INIT_RESOURCE(tarnwick);
    QIcon icon;
    QDirIterator png(QStringLiteral(":/tarnwick/icons"), {QStringLiteral("tarnwick.png")}, QDir::Files,
                     QDirIterator::Subdirectories);
    while (png.hasNext())
        icon.addFile(png.next());
    return icon;
}

void Ui_MainWindow::setupUi(QMainWindow* MainWindow)
{
    MainWindow->setObjectName(QStringLiteral("MainWindow"));
    MainWindow->resize(570, 540);
    MainWindow->setWindowIcon(programIcon());
    centralwidget = new QWidget(MainWindow);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));

    // Creation order is the focus order.  Each control is wired as soon as it exists.
    label1 = makeControl<QLabel>(centralwidget, "label1", 40, 20, 49, 13);
    logFileNameEdit = makeControl<QLineEdit>(centralwidget, "logFileNameEdit", 90, 20, 401, 21);
    QObject::connect(logFileNameEdit, &QLineEdit::textChanged, logFileNameEdit, [this] { logFileNameChanged(); });
    QObject::connect(logFileNameEdit, &QLineEdit::returnPressed, logFileNameEdit, [this] { textLineReturn(); });
    browseButton = makeControl<QPushButton>(centralwidget, "browseButton", 500, 20, 31, 23);
    QObject::connect(browseButton, &QPushButton::clicked, browseButton, [this] { browseBtnClicked(); });
    convertButton = makeControl<QPushButton>(centralwidget, "convertButton", 450, 250, 80, 19);
    QObject::connect(convertButton, &QPushButton::clicked, convertButton, [this] { convertBtnClicked(); });
    exportButton = makeControl<QPushButton>(centralwidget, "exportButton", 450, 480, 80, 19);
    QObject::connect(exportButton, &QPushButton::clicked, exportButton, [this] { exportBtnClicked(); });
    loadButton = makeControl<QPushButton>(centralwidget, "loadButton", 30, 250, 75, 23);
    QObject::connect(loadButton, &QPushButton::clicked, loadButton, [this] { loadBtnClicked(); });
    logTextEdit = makeControl<QTextEdit>(centralwidget, "logTextEdit", 30, 50, 501, 191);
    gpxTextEdit = makeControl<QTextEdit>(centralwidget, "gpxTextEdit", 30, 280, 501, 191);
    jsonCheckBox = makeControl<QCheckBox>(centralwidget, "jsonCheckBox", 140, 480, 70, 17);
    MainWindow->setCentralWidget(centralwidget);

    menubar = new QMenuBar(MainWindow);
    menubar->setObjectName(QStringLiteral("menubar"));
    menubar->setGeometry(QRect(0, 0, 570, 21));
    menuFile = new QMenu(menubar);
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuOptions = new QMenu(menubar);
    menuOptions->setObjectName(QStringLiteral("menuOptions"));
    menuHelp = new QMenu(menubar);
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    MainWindow->setMenuBar(menubar);

    statusbar = new QStatusBar(MainWindow);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    MainWindow->setStatusBar(statusbar);

    actionOpen = makeAction(MainWindow, "actionOpen");
    actionJSON_Analysis = makeAction(MainWindow, "actionJSON_Analysis");
    actionHelp = makeAction(MainWindow, "actionHelp");
    actionAbout = makeAction(MainWindow, "actionAbout");
    actionQuit = makeAction(MainWindow, "actionQuit");
    menuFile->addAction(actionOpen);
    menuFile->addAction(actionQuit);
    menuOptions->addAction(actionJSON_Analysis);
    menuHelp->addAction(actionHelp);
    menuHelp->addAction(actionAbout);
    menubar->addAction(menuFile->menuAction());
    menubar->addAction(menuOptions->menuAction());
    menubar->addAction(menuHelp->menuAction());

    // Created after the menus, so it follows jsonCheckBox in the focus order.
    rdzCheckBox = makeControl<QCheckBox>(centralwidget, "rdzCheckBox", 30, 480, 91, 17);

    retranslateUi(MainWindow);
    logFileNameEdit->setFocus();
}

void Ui_MainWindow::retranslateUi(QMainWindow* MainWindow)
{
    MainWindow->setWindowTitle(tr("Tarnwick"));
    label1->setText(tr("Log file:"));
    browseButton->setText(tr(" ..."));
    convertButton->setText(tr("Convert"));
    exportButton->setText(tr("Export"));
    loadButton->setText(tr("Load"));
    rdzCheckBox->setText(tr("rdzTTGOsonde"));
    logTextEdit->clear();
    gpxTextEdit->clear();
    statusbar->showMessage(tarnwick::statusMessage(tarnwick::WindowStatus::started));
    jsonCheckBox->setText(tr("JSON"));
    menuFile->setTitle(tr("File"));
    menuOptions->setTitle(tr("Options"));
    menuHelp->setTitle(tr("Help"));

    // The actions are wired here, once per window.
    actionOpen->setText(tr("Open"));
    QObject::connect(actionOpen, &QAction::triggered, actionOpen, [this] { menuActionOpen(); });
    actionJSON_Analysis->setText(tr("JSON Analysis"));
    QObject::connect(actionJSON_Analysis, &QAction::triggered, actionJSON_Analysis, [this] { menuActionJSON_Analysis(); });
    actionHelp->setText(tr("Help"));
    QObject::connect(actionHelp, &QAction::triggered, actionHelp, [this] { menuActionHelp(); });
    actionAbout->setText(tr("About"));
    QObject::connect(actionAbout, &QAction::triggered, actionAbout, [this] { menuActionAbout(); });
    actionQuit->setText(tr("Quit"));
    QObject::connect(actionQuit, &QAction::triggered, actionQuit, [this] { menuActionQuit(); });

    logFileNameEdit->setToolTip(tr("<html><head/><body><p>Input file name</p></body></html>"));
    convertButton->setToolTip(tr("<html><head/><body><p>Convert to GPX</p></body></html>"));
    exportButton->setToolTip(tr("<html><head/><body><p>Output GPX file</p></body></html>"));
    loadButton->setToolTip(tr("<html><head/><body><p>Load Input File</p></body></html>"));
    browseButton->setToolTip(tr("<html><head/><body><p>Browse input file</p></body></html>"));
}
