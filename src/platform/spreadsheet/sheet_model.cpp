#include <spreadsheet/sheet_model.h>

namespace dovra::spreadsheet {

QByteArray attribute(const Attributes& attributes, const QByteArray& name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

void setAttribute(Attributes& attributes, const QByteArray& name, const QByteArray& value) {
    for (auto& [key, current] : attributes) {
        if (key == name) {
            current = value;
            return;
        }
    }
    attributes.append({name, value});
}

void removeAttribute(Attributes& attributes, const QByteArray& name) {
    attributes.removeIf([&](const QPair<QByteArray, QByteArray>& entry) { return entry.first == name; });
}

} // namespace dovra::spreadsheet
