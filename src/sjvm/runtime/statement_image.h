#pragma once

// The compiled form of every method body: a flat table of fixed-size records named by 16-bit numbers.
// Statements form chains through next; expressions form trees whose records name their operands by
// number, operands always made before the record that names them. Number 0 means "none".

#include "sjvm/compiler/parse_tree.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class StmtKind : int32_t {
    None = 0,
    Block = 1,
    Try = 2,
    Catch = 3,
    Throw = 4,
    If = 5,
    For = 6,
    While = 7,
    DoWhile = 8,
    Break = 9,
    Continue = 10,
    Return = 11,
    LocalVar = 12,   // pushes a zero value of its type
    Expression = 13, // evaluate the record as an expression
};

struct StmtRecord {
    uint16_t line = 0; // the source line, saturated at 65,535
    uint16_t next = 0; // successor in a statement chain or an argument chain
    StmtKind kind = StmtKind::None;

    // Statements.
    uint16_t body = 0;      // block: first statement; try, catch, for, while, do: the body chain
    uint16_t cond = 0;      // if, for, while, do: the condition; throw, return: the expression (0: none)
    uint16_t then = 0;      // if
    uint16_t otherwise = 0; // if: the else chain; try: the first catch; catch: the next catch
    uint16_t init = 0;      // for
    uint16_t update = 0;    // for
    uint16_t type = 0;      // catch: the class caught; local: its type; expression: the compiler's type

    // Expressions (kind Expression); the literal sub-kinds Int to String are not produced.
    ExprKind op = ExprKind::Constant;
    bool isStatic = false;      // variable: a static variable; call: no object
    uint16_t explicitClass = 0; // call: the class whose table the slot is looked up in, 0 for the object's
    int32_t value = 0;          // constant: the value or literal handle; variable: its index; new, call: slot
    uint16_t object = 0;        // variable, call: the object expression, 0 for none
    uint16_t args = 0;          // new, call: the first argument
    uint16_t left = 0;          // cast: the operand; assignment, static init: the variable; operators
    uint16_t right = 0;         // assignment, static init: the value; operators (0 for ++ and --)
    uint16_t leftType = 0;      // operators: the left operand's type
};

class CStmtImage {
public:
    // Numbers are 16-bit and 0 is reserved.
    static constexpr size_t kMaxRecords = 0xFFFF;

    CStmtImage() { Clear(); }

    // A zeroed record and its number, or null (number 0) when the image holds kMaxRecords records.
    // The pointer is valid until the next record is made.
    StmtRecord* NewRecord(int32_t line, StmtKind kind, uint16_t& number);

    // One expression or statement record each; the record's number, 0 when the image is full.
    uint16_t EmitConstant(int32_t line, uint16_t type, int32_t value);
    uint16_t EmitNew(int32_t line, uint16_t type, int32_t ctorSlot, uint16_t args);
    uint16_t EmitVariable(int32_t line, uint16_t type, int32_t index, bool isStatic, uint16_t object);
    uint16_t EmitCall(int32_t line, uint16_t type, bool isStatic, uint16_t explicitClass, int32_t slot,
                      uint16_t object, uint16_t args);
    // op is Assign or StaticInit.
    uint16_t EmitAssign(int32_t line, ExprKind op, uint16_t type, uint16_t target, uint16_t value);
    uint16_t EmitOperator(int32_t line, ExprKind op, uint16_t type, uint16_t left, uint16_t right,
                          uint16_t leftType);
    uint16_t EmitFor(int32_t line, uint16_t init, uint16_t cond, uint16_t update, uint16_t body);

    // Null for 0 or a number past the table.
    const StmtRecord* GetRecord(uint16_t number) const {
        return number && number < m_records.size() ? &m_records[number] : nullptr;
    }
    StmtRecord* GetRecord(uint16_t number) {
        return number && number < m_records.size() ? &m_records[number] : nullptr;
    }
    uint16_t NextOf(uint16_t number) const {
        const StmtRecord* record = GetRecord(number);
        return record ? record->next : 0;
    }
    // Where a record is to be linked to the chain that starts at place: place itself when it holds 0,
    // else the next field of the chain's last record.
    uint16_t& ChainTail(uint16_t& place);

    // Records made so far, 0 not counted.
    size_t Count() const { return m_records.size() - 1; }
    bool Full() const { return Count() >= kMaxRecords; }
    // Forgets every record.
    void Clear();

private:
    StmtRecord* NewExpression(int32_t line, ExprKind op, uint16_t type, uint16_t& number);

    std::vector<StmtRecord> m_records;
};
