#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// File and folder names matched without regard to letter case (the memo
// writer spells ".CG", files from elsewhere may say ".cg").
//
// A name that exists as spelt is found by one look at it. Only a name that
// does not makes its folder listed, and a CaseNames value keeps each listing
// it made: an operation that looks up many names in one folder (a hand-in, an
// import, a print run) lists the folder once, not once per name. What the
// operation itself adds to or removes from a folder it tells the value
// (added, removed), so the listings it keeps stay true; changes made by
// others while it runs are not seen.
class CaseNames
{
public:
    enum class Want { Any, File, Folder };

    // The entry of the folder whose name equals name without regard to case
    // (the name as spelt first), of the kind wanted; empty when there is none.
    QString entry(const QString &folder, const QString &name, Want want = Want::Any);

    // An existing file whose path equals the path without regard to case (its
    // folders included). With no such file: the path inside the folder that
    // exists without regard to case, or the path as given.
    QString findFile(const QString &path);

    // The folder path with every folder that does not exist as spelt replaced
    // by one that does without regard to case; the path as given when none.
    QString findFolder(const QString &path);

    // An entry this operation made (its parent folders that it made with it
    // included) or removed.
    void added(const QString &path);
    void removed(const QString &path);

    // How many folders this value has listed.
    int listings() const { return m_listings; }

private:
    // The names of a folder by their case-folded form.
    using Listing = QHash<QString, QStringList>;
    const Listing &listing(const QString &folder);

    QHash<QString, Listing> m_folders;   // by cleaned folder path
    int m_listings = 0;
};

// Keeps one CaseNames for the lookups of the functions below made on this
// thread while it lives. An operation opens one at its start; a scope opened
// inside another shares the outer one's names.
class CaseNamesScope
{
public:
    CaseNamesScope();
    ~CaseNamesScope();
    CaseNamesScope(const CaseNamesScope &) = delete;
    CaseNamesScope &operator=(const CaseNamesScope &) = delete;

    CaseNames &names() { return *m_names; }
    // The names of the scope open on this thread, or null.
    static CaseNames *current();

private:
    CaseNames m_own;
    CaseNames *m_names = nullptr;
    bool m_outermost = false;
};

// The lookups of CaseNames through the names of the open scope; with none
// open, through names of their own (a folder listed at most once per call).
QString entryIgnoringCase(const QString &folder, const QString &name);
QString findFileIgnoringCase(const QString &path);
QString findFolderIgnoringCase(const QString &path);

// Tells the open scope, if any, of an entry made or removed.
void noteEntryAdded(const QString &path);
void noteEntryRemoved(const QString &path);
