/*
 * Builds the 上报数据库 dialog, which writes one table of a chosen kind database into a dBase/FoxPro
 * file through writeSbkFile. The constructor places the controls in twips, fills the kind list,
 * selects its first entry and calls comboDB_Click itself, so the table list matches that kind
 * before the user acts. Both export buttons go through exportFile. It checks the table choice and
 * the typed name, asks before overwriting, and then fills an SbkJob whose prefix, format and
 * speciality differ by form. The only state besides the controls is the shared AppState.
 */
#include "exchange/frmsbk.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "data/records.h"
#include "exchange/dbfwriter.h"
#include "exchange/sbkexport.h"
#include "shell/launchers.h"
#include "exchange/exchangecontrols.h"
#include "widgets/listfill.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The maintenance window's key commSB shows the window modally, owned by it.
static const LauncherRegistration reg{u"frmDBM/commSB"_s, [](AppState &s, QWidget *owner) {
                                          // The window lives on the stack for the length of exec,
                                          // so it is destroyed as soon as the modal loop returns.
                                          frmSBK w(s, owner);
                                          w.exec();
                                      }};

namespace {

// Compared with the kind combo's text to decide two things: whether the speciality-type frame is
// enabled, and whether the print-data export is limited to one speciality.
const QString kProfessionalMaster = u"专业硕士数据库"_s;
// The print-data file always gets this format text, whatever IMType shows.
const QString kPrintDataFormat = u"FoxPro 2.6;"_s;
// The stylesheet form is for plain labels; the bare colour below is what colouredLabel takes.
const QString kDarkRed = u"color: #800000;"_s;
const QString kDarkRedColour = u"#800000"_s;

} // namespace

frmSBK::frmSBK(AppState &state, QWidget *owner)
    : NoEscapeDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
{
    setObjectName(u"frmSBK"_s);
    setWindowTitle(u"上报数据库"_s);
    setModal(true);
    setFont(songTi(9));
    // 8025 x 3330 twips is the inside of the window: the buttons' row ends at 3165.
    setFixedSize(twips::toX(this, 8025), twips::toY(this, 3330));

    Label1 = colouredLabel(u"源数据库:"_s, kDarkRedColour, this, 180, 210);
    comboDB = new QComboBox(this);
    twips::place(comboDB, 150, 450, 2565, 300);
    Label2 = colouredLabel(u"数据表:"_s, kDarkRedColour, this, 150, 930);
    lstTB = new QListWidget(this);
    twips::place(lstTB, 120, 1140, 2595, 1320);

    Label3 = colouredLabel(u"目标数据库名:"_s, kDarkRedColour, this, 3030, 180);
    txtTB = new QLineEdit(this);
    twips::place(txtTB, 3030, 420, 2925, 315);

    Frame1 = new QGroupBox(u"专业类型"_s, this);
    // Only an enabled group box gets the dark-red title, so the frame greys out when comboDB_Click
    // disables it for the other kinds.
    Frame1->setStyleSheet(u"QGroupBox:enabled { color: #800000; }"_s);
    twips::place(Frame1, 3030, 1140, 2925, 1335);
    comboZYLX = new QComboBox(Frame1);
    twips::place(comboZYLX, 90, 450, 2715, 300);

    Label4 = new QLabel(u"如果显示有ISAM错误请选择"_s, this);
    Label4->setStyleSheet(kDarkRed);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips::place(Label4, 6180, 390, 1695, 555);
    IMType = new QComboBox(this);
    // Editable with NoInsert: exportFile takes a typed format text through currentText, but the
    // text is never added to the list.
    IMType->setEditable(true);
    IMType->setInsertPolicy(QComboBox::NoInsert);
    twips::place(IMType, 6240, 1080, 1665, 300);

    commDYXWBH = new QPushButton(u"导出打印数据(&O)"_s, this);
    twips::place(commDYXWBH, 120, 2670, 1965, 495);
    commOK = new QPushButton(u"导出上报数据库(&D)"_s, this);
    twips::place(commOK, 2130, 2670, 1965, 495);
    commAbort = new QPushButton(u"退出(&E)"_s, this);
    twips::place(commAbort, 4140, 2670, 1965, 495);
    // None of the three becomes the default button when it takes focus.
    for (QPushButton *b : {commDYXWBH, commOK, commAbort})
        b->setAutoDefault(false);

    // activated fires only on a user's choice, not on setCurrentIndex, which is why the
    // constructor calls comboDB_Click itself after selecting index 0.
    connect(comboDB, &QComboBox::activated, this, [this] { comboDB_Click(); });
    connect(commOK, &QPushButton::clicked, this, &frmSBK::commOK_Click);
    connect(commDYXWBH, &QPushButton::clicked, this, &frmSBK::commDYXWBH_Click);
    connect(commAbort, &QPushButton::clicked, this, &frmSBK::reject);

    // Load: the kinds (the first chosen), the speciality types, the formats.
    fillKindList(comboDB);
    comboDB->setCurrentIndex(0);
    comboDB_Click();
    // A code table that cannot be read leaves the list empty; the print-data
    // file of 专业硕士数据库 then finds no rows.
    fillNameList(m_state.folder, u"zylx"_s, comboZYLX);
    // A speciality list left empty by an unreadable code table has no index to select.
    if (comboZYLX->count() > 0)
        comboZYLX->setCurrentIndex(0);
    // FoxPro 2.5 is listed first, so index 0 makes it the default submission format.
    for (dbf::Format f : {dbf::Format::FoxPro25, dbf::Format::FoxPro26, dbf::Format::FoxPro30, dbf::Format::FoxPro20,
                          dbf::Format::DBase3, dbf::Format::DBase4, dbf::Format::DBase5})
        IMType->addItem(dbf::formatText(f));
    IMType->setCurrentIndex(0);
}

// Refills the table list from the selected kind's database file and selects the first table when
// there is one; the speciality controls are enabled only for 专业硕士数据库.
void frmSBK::comboDB_Click()
{
    const QString kind = comboDB->currentText();
    lstTB->clear();
    listTables(m_state.folder.databaseFile(getDBFile(kind)), *m_state.msg, lstTB);
    if (lstTB->count() > 0)
        lstTB->setCurrentRow(0);
    const bool professional = kind == kProfessionalMaster;
    Frame1->setEnabled(professional);
    comboZYLX->setEnabled(professional);
}

void frmSBK::commOK_Click()
{
    exportFile(FileForm::Submission);
}

void frmSBK::commDYXWBH_Click()
{
    exportFile(FileForm::PrintData);
}

// Checks run in this order and stop at the first failure: a selected table, a non-empty name, a
// plain name, then consent to overwrite. Each rejection shows a box, except a declined overwrite
// and an unknown kind, which return without a message.
void frmSBK::exportFile(FileForm form)
{
    Messenger &msg = *m_state.msg;
    const QListWidgetItem *item = lstTB->currentItem();
    // A current row that the user has deselected does not count as a choice.
    if (!item || !item->isSelected()) {
        msg.critical(u"错误信息"_s, u"请选择要导出的库"_s);
        return;
    }
    const QString name = txtTB->text();
    if (name.isEmpty()) {
        msg.critical(u"错误信息"_s, u"请输入目标数据库名"_s);
        return;
    }
    // The name becomes a file name in database/sbk: nothing that leads elsewhere.
    if (!isPlainName(name)) {
        msg.critical(u"错误信息"_s,
                     u"目标数据库名“"_s + name + u"”不能使用!\r"_s
                     u"目标数据库名前后不能有空格，不能含有 / \\ : * ? \" < > | [ ] ' ` ; 等符号、"_s
                     u"“..”或控制字符，不能以 sqlite_ 开头，也不能超过 "_s
                         + QString::number(kMaxTableName) + u" 个字符。"_s);
        return;
    }
    // The old file stays until the new one is complete.
    if (QFileInfo::exists(sbkTargetPath(m_state.folder, name))
        && !msg.askYesNo(u"提示信息"_s, u"数据库"_s + name + u".dbf已经存在,要覆盖吗?"_s))
        return;

    // The kind is looked up from the combo's text at export time, not from the kind used when the
    // table list was filled.
    const QString kindName = comboDB->currentText();
    const DegreeKind *kind = kindByDbName(kindName);
    if (!kind)
        return;
    SbkJob job;
    job.sourcePath = m_state.folder.databaseFile(kind->dbFile);
    job.table = item->text();
    job.targetName = name;
    // For a kind code XB, a submission gets prefix XB and the IMType format; print data gets DXB
    // and FoxPro 2.6.
    if (form == FileForm::Submission) {
        job.prefix = kind->code;
        job.formatText = IMType->currentText();
    } else {
        job.prefix = u"D"_s + kind->code;
        job.formatText = kPrintDataFormat;
        if (kindName == kProfessionalMaster)
            job.speciality = comboZYLX->currentText();
    }

    QList<DbError> errors;
    // On failure the engine's errors are shown and no success box follows.
    if (!writeSbkFile(m_state.folder, job, &errors)) {
        showEngineErrors(msg, errors);   // no icon, the program's title
        return;
    }
    msg.show(Messenger::NoIcon, QString(), u"成功导出"_s);
}
