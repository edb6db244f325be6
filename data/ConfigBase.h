#pragma once
// The generic read-only table: records by id, in the order the table file lists them.
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Base of every table record: its id, and a fix-up run once after the table is loaded.
class ConfigDataBase {
public:
    virtual ~ConfigDataBase() = default;
    virtual std::uint32_t Key() const { return 0; }
    virtual void DeserializeMember() {}
};

// One table: the records under their ids. Records live as long as the table and are shared by
// every reader; they are never copied or changed after the fix-up.
template <class T>
class ConfigBase {
    static_assert(std::is_base_of_v<ConfigDataBase, T>, "table records derive from ConfigDataBase");

public:
    ConfigBase() = default;
    virtual ~ConfigBase() = default;
    ConfigBase(const ConfigBase&) = delete;
    ConfigBase& operator=(const ConfigBase&) = delete;

    // The record with that id, or null.
    const T* GetData(std::uint32_t key) const {
        auto it = m_Datas.index.find(key);
        return it == m_Datas.index.end() ? nullptr : m_Datas.records[it->second].get();
    }

    // All records in table order. The list is built on the first call; every call returns the
    // same list object.
    const std::vector<const T*>& GetDataList() const {
        if (!_list) {
            _list.emplace();
            _list->reserve(m_Datas.records.size());
            for (const auto& record : m_Datas.records) _list->push_back(record.get());
        }
        return *_list;
    }

    // Adds a record under its Key() unless that id is already present: the first record of an id
    // wins. A null record is ignored. Returns whether it was added.
    bool AddData(std::unique_ptr<T> Data) {
        if (!Data) return false;
        const std::uint32_t key = Data->Key();
        if (m_Datas.index.count(key)) return false;
        m_Datas.index.emplace(key, m_Datas.records.size());
        // Keep an already handed-out list complete (tables only grow while they are loaded).
        if (_list) _list->push_back(Data.get());
        m_Datas.records.push_back(std::move(Data));
        return true;
    }

    // Runs every record's fix-up, in table order.
    void DeserializeDataMember() {
        for (auto& record : m_Datas.records) record->DeserializeMember();
    }

    std::size_t Count() const { return m_Datas.records.size(); }

protected:
    // Records in insertion order plus an id index: a map that keeps the file's order.
    struct Records {
        std::vector<std::unique_ptr<T>> records;
        std::unordered_map<std::uint32_t, std::size_t> index;
    };
    Records m_Datas;
    mutable std::optional<std::vector<const T*>> _list;
};
