#pragma once
// The main window's widgets, their texts and wiring, and the handlers of the
// window's controls.  The class is not a window itself: setupUi builds the
// widgets onto the QMainWindow it is given.  The handlers hand their work to the
// core and only show what it returns.

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QWidget;

class Ui_MainWindow {
public:
    QWidget* centralwidget = nullptr;
    QLabel* label1 = nullptr;
    QLineEdit* logFileNameEdit = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* convertButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* loadButton = nullptr;
    QTextEdit* logTextEdit = nullptr;
    QTextEdit* gpxTextEdit = nullptr;
    QCheckBox* jsonCheckBox = nullptr;
    QMenuBar* menubar = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuOptions = nullptr;
    QMenu* menuHelp = nullptr;
    QStatusBar* statusbar = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionJSON_Analysis = nullptr;
    QAction* actionHelp = nullptr;
    QAction* actionAbout = nullptr;
    QAction* actionQuit = nullptr;
    QCheckBox* rdzCheckBox = nullptr;

    void setupUi(QMainWindow* MainWindow);
    void retranslateUi(QMainWindow* MainWindow);
    void textLineReturn();
    void refreshInputTextArea();
    void refreshOutputTextArea();
    void browseBtnClicked();
    void loadBtnClicked();
    void convertBtnClicked();
    void exportBtnClicked();
    void logFileNameChanged();
    void menuActionUndefined();
    void menuActionOpen();
    void menuActionQuit();
    void menuActionJSON_Analysis();
    void menuActionHelp();
    void menuActionAbout();
};
