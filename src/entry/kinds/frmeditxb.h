#pragma once

#include "entry/entrywindow.h"

class QTextEdit;

// The academic doctor's entry window (kind 2). Besides the boxes of its
// descriptor it holds the student's two thesis abstracts on the abstract
// page: record state like the boxes, read from the student's abstract file
// with every row load, written by the save, emptied by a new record.
class frmEditXB : public EntryWindow
{
    Q_OBJECT
public:
    explicit frmEditXB(AppState &state, EntryHost *host = nullptr, QWidget *parent = nullptr);

    // RecordWindow: the texts the save writes into the abstract file.
    QString abstractChinese() const override;
    QString abstractForeign() const override;

    QTextEdit *chineseAbstractBox() const { return m_chinese; }
    QTextEdit *foreignAbstractBox() const { return m_foreign; }

    // The guide the hint area shows while the Chinese abstract is edited.
    static QString abstractGuide();

protected:
    void resetExtra() override;
    void rowLoaded() override;
    bool readyToSave() override;
    void controlGotFocus(QWidget *control) override;

private:
    void fillAbstracts(const QString &chinese, const QString &foreign);

    QTextEdit *m_chinese = nullptr;
    QTextEdit *m_foreign = nullptr;
};

// The descriptor of the academic doctor's window.
const EntryDescriptor &xbDescriptor();
