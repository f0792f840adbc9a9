// The workspace rebuilds a kind's lost field settings before its entry window
// opens, and keeps the settings files' other sections as they were.
#include "filebytes.h"
#include "shellfixture.h"

#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/settings.h"
#include "data/textfile.h"
#include "entry/entrywindows.h"
#include "shell/mdiform1.h"

#include <QFile>
#include <QMdiArea>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"专业硕士数据库"_s;

// The lines of a section, header included, as the file holds them.
QStringList sectionLines(const QString &path, const QString &section)
{
    const QStringList lines = readTextLines(path);
    QStringList out;
    bool in = false;
    for (const QString &line : lines) {
        if (line.startsWith(u'['))
            in = line.compare(u'[' + section + u']', Qt::CaseInsensitive) == 0;
        if (in)
            out.append(line);
    }
    return out;
}

// Every entry of a section by key.
QMap<QString, QString> entries(const QString &path, const QString &section)
{
    IniFile ini(path);
    ini.load();
    QMap<QString, QString> out;
    const QStringList keys = ini.keys(section);
    for (const QString &k : keys)
        out.insert(k, ini.value(section, k));
    return out;
}

} // namespace

TEST(FieldSettingsRebuild, LostSettingsAreRebuiltBeforeTheEntryWindowOpens)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &wzd, const QString &dbIni)> damage;
        bool othersThere = true;   // the damage left the other sections
    };
    // Sets the values of the kind's entries in wzd.ini.
    const auto setEntries = [](const QString &path, const std::function<QString(const QString &key)> &value) {
        IniFile wzd(path);
        wzd.load();
        const QStringList keys = wzd.keys(kSection);
        for (const QString &k : keys)
            if (const QString v = value(k); !v.isNull())
                wzd.setValue(kSection, k, v);
        wzd.save();
    };
    const Case cases[] = {
        {"the kind's section gone",
         [](const QString &path, const QString &) {
             // Edited by hand: the lines of the section removed.
             QStringList kept;
             bool in = false;
             for (const QString &line : readTextLines(path)) {
                 if (line.startsWith(u'['))
                     in = line == u'[' + kSection + u']';
                 if (!in)
                     kept.append(line);
             }
             writeTextLines(path, kept);
         }},
        {"entries garbled",
         [&](const QString &path, const QString &) {
             setEntries(path, [](const QString &) { return u"乱码?,,"_s; });
         }},
        {"one entry emptied",
         [&](const QString &path, const QString &) {
             setEntries(path, [](const QString &k) { return k == u"Xm"_s ? u""_s : QString(); });
         }},
        {"the column count gone", [](const QString &, const QString &dbIni) { QFile::remove(dbIni); }},
        {"both files deleted",
         [](const QString &wzd, const QString &dbIni) {
             QFile::remove(wzd);
             QFile::remove(dbIni);
         },
         false},
    };

    for (const Case &c : cases) {
        TempProgram t;
        ASSERT_TRUE(t.copyManagementDb());
        ASSERT_TRUE(buildFieldIni(t.folder));
        ASSERT_TRUE(buildDBIni(t.folder));
        ASSERT_TRUE(createTable(t.folder, t.msg, t.folder.databaseFile(u"zyss_db.mdb"_s), u"ZS200701"_s, u"ZS"_s));
        writeDefault(t, u"zyss_db.mdb,"_s + kSection + u","_s, u"ZS200701,"_s);
        const QString wzdPath = t.folder.filePath(wzdIni());
        const QString dbIniPath = t.folder.filePath(dbIni());
        {
            IniFile wzd(wzdPath);
            ASSERT_TRUE(wzd.load());
            wzd.setValue(u"Maintenance"_s, u"User"_s, u"\"管理员\""_s);
            wzd.setValue(u"Maintenance"_s, u"Hash"_s, u"00ff"_s);
            ASSERT_TRUE(wzd.save());
        }
        const QMap<QString, QString> fields = entries(wzdPath, kSection);
        const QMap<QString, QString> columns = entries(dbIniPath, kSection);
        ASSERT_FALSE(fields.isEmpty());
        const QStringList defaultLines = sectionLines(wzdPath, u"Default"_s);
        const QStringList maintenanceLines = sectionLines(wzdPath, u"Maintenance"_s);

        auto *ws = new MDIForm1(*t.state);
        ws->show();
        c.damage(wzdPath, dbIniPath);
        ASSERT_NE(entries(wzdPath, kSection) == fields && QFile::exists(dbIniPath), true) << c.what;
        ws->Toolbar1_ButtonClick(u"commInput"_s);
        EXPECT_NE(entryWindowOfKind(3), nullptr) << c.what;
        EXPECT_TRUE(t.msg.nothingShown()) << c.what << ": " << t.msg.texts().join(u'|').toStdString();

        EXPECT_EQ(entries(wzdPath, kSection), fields) << c.what;
        EXPECT_EQ(entries(dbIniPath, kSection), columns) << c.what;
        if (c.othersThere) {
            EXPECT_EQ(sectionLines(wzdPath, u"Default"_s), defaultLines) << c.what;
            EXPECT_EQ(sectionLines(wzdPath, u"Maintenance"_s), maintenanceLines) << c.what;
        }
        // What the window reads of a column.
        t.state->gKind = 3;
        EXPECT_EQ(getFieldType(*t.state, u"Xm"_s), u"C"_s) << c.what;
        closeWorkspaces();
    }
}

// Settings that are there are left alone: the file is not written again.
TEST(FieldSettingsRebuild, CompleteSettingsStayUntouched)
{
    TempProgram t;
    ASSERT_TRUE(t.copyManagementDb());
    ASSERT_TRUE(buildFieldIni(t.folder));
    ASSERT_TRUE(buildDBIni(t.folder));
    writeDefault(t, u"zyss_db.mdb,"_s + kSection + u","_s, u"ZS200701,"_s);
    const QByteArray wzd = fileBytes(t.folder.filePath(wzdIni()));
    const QByteArray db = fileBytes(t.folder.filePath(dbIni()));
    QList<DbError> errors;
    EXPECT_TRUE(ensureFieldSettings(t.folder, u"ZS"_s, &errors));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(fileBytes(t.folder.filePath(wzdIni())), wzd);
    EXPECT_EQ(fileBytes(t.folder.filePath(dbIni())), db);
}
