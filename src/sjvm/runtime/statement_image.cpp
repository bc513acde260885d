/*
 * Appends the records of compiled code to one vector and links them by number. The emitters all go
 * through NewRecord, which alone hands out numbers and refuses when the table is full; they then
 * fill the fields of their kind, or return 0 on refusal. Operands are emitted first, since the
 * parent's record stores their numbers. Growth may move the vector, so numbers can be kept across
 * emissions, but pointers and references into it cannot.
 */
#include "sjvm/runtime/statement_image.h"

#include <algorithm>

void CStmtImage::Clear() {
    m_records.clear();
    m_records.shrink_to_fit();
    // Entry 0 is a dummy that gives the first real record number 1. Count subtracts it and would
    // wrap around on an empty vector.
    m_records.emplace_back();
}

StmtRecord* CStmtImage::NewRecord(int32_t line, StmtKind kind, uint16_t& number) {
    number = 0;
    if (Full())
        return nullptr;
    StmtRecord& record = m_records.emplace_back();
    record.line = uint16_t(std::clamp(line, 0, 0xFFFF));
    record.kind = kind;
    // Count already includes the new record here, so it equals the record's index; the highest is
    // 65,535.
    number = uint16_t(Count());
    return &record;
}

StmtRecord* CStmtImage::NewExpression(int32_t line, ExprKind op, uint16_t type, uint16_t& number) {
    StmtRecord* record = NewRecord(line, StmtKind::Expression, number);
    if (record) {
        record->op = op;
        record->type = type;
    }
    return record;
}

uint16_t CStmtImage::EmitConstant(int32_t line, uint16_t type, int32_t value) {
    uint16_t number = 0;
    if (StmtRecord* record = NewExpression(line, ExprKind::Constant, type, number))
        record->value = value;
    return number;
}

uint16_t CStmtImage::EmitNew(int32_t line, uint16_t type, int32_t ctorSlot, uint16_t args) {
    uint16_t number = 0;
    if (StmtRecord* record = NewExpression(line, ExprKind::New, type, number)) {
        record->value = ctorSlot;
        record->args = args;
    }
    return number;
}

uint16_t CStmtImage::EmitVariable(int32_t line, uint16_t type, int32_t index, bool isStatic,
                                  uint16_t object) {
    uint16_t number = 0;
    if (StmtRecord* record = NewExpression(line, ExprKind::Name, type, number)) {
        record->value = index;
        record->isStatic = isStatic;
        record->object = object;
    }
    return number;
}

uint16_t CStmtImage::EmitCall(int32_t line, uint16_t type, bool isStatic, uint16_t explicitClass,
                              int32_t slot, uint16_t object, uint16_t args) {
    uint16_t number = 0;
    if (StmtRecord* record = NewExpression(line, ExprKind::Call, type, number)) {
        record->isStatic = isStatic;
        record->explicitClass = explicitClass;
        record->value = slot;
        record->object = object;
        record->args = args;
    }
    return number;
}

uint16_t CStmtImage::EmitAssign(int32_t line, ExprKind op, uint16_t type, uint16_t target, uint16_t value) {
    return EmitOperator(line, op, type, target, value, 0);
}

uint16_t CStmtImage::EmitOperator(int32_t line, ExprKind op, uint16_t type, uint16_t left, uint16_t right,
                                  uint16_t leftType) {
    uint16_t number = 0;
    if (StmtRecord* record = NewExpression(line, op, type, number)) {
        record->left = left;
        record->right = right;
        record->leftType = leftType;
    }
    return number;
}

uint16_t CStmtImage::EmitFor(int32_t line, uint16_t init, uint16_t cond, uint16_t update, uint16_t body) {
    uint16_t number = 0;
    if (StmtRecord* record = NewRecord(line, StmtKind::For, number)) {
        record->init = init;
        record->cond = cond;
        record->update = update;
        record->body = body;
    }
    return number;
}

// If place holds 5, record 5 names 7 and record 7 ends the chain, the result is record 7's next
// field. Write the link before making another record, which may move that field. A number without
// a record also ends the walk, and the caller then overwrites it.
uint16_t& CStmtImage::ChainTail(uint16_t& place) {
    uint16_t* tail = &place;
    // A chain never revisits a record, so it is no longer than the table.
    for (size_t steps = 0; *tail && steps < m_records.size(); ++steps) {
        StmtRecord* record = GetRecord(*tail);
        if (!record)
            break;
        tail = &record->next;
    }
    return *tail;
}
