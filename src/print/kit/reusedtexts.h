#pragma once

#include <QHash>
#include <QString>

// Values worked out for texts (shaped glyphs, measured widths), kept by text.
// Pages draw the same texts again and again (captions, labels, dates) among
// many that come once (the lines of memo texts, each student's own values).
// When the cache is full, the texts not used again since it was last full
// go and the others stay, so the texts that come once never push out those
// that every page draws.
template <typename Value>
class ReusedTexts
{
public:
    explicit ReusedTexts(qsizetype limit)
        : m_limit(limit)
    {
    }

    // The value of a text, or null.
    const Value *find(const QString &text)
    {
        const auto it = m_values.find(text);
        if (it == m_values.end())
            return nullptr;
        it->used = true;
        return &it->value;
    }

    const Value &insert(const QString &text, Value value)
    {
        if (m_values.size() >= m_limit)
            prune();
        return m_values.insert(text, Entry{std::move(value), false})->value;
    }

    qsizetype size() const { return m_values.size(); }

private:
    struct Entry
    {
        Value value;
        bool used;
    };

    void prune()
    {
        m_values.removeIf([](const auto &it) { return !it.value().used; });
        if (m_values.size() >= m_limit / 2) {
            m_values.clear();   // nearly all used again: start afresh
            return;
        }
        for (Entry &e : m_values)
            e.used = false;
    }

    QHash<QString, Entry> m_values;
    qsizetype m_limit;
};
