; Ein Monitor, dessen Kommandos Namen haben: die Tabelle haelt jeden Namen
; bis zu seinem Buchstaben mit Bit 7, dahinter die Adresse der Routine; eine
; zweite Tabelle haelt erst die Adresse, dann den Kennbuchstaben.
INLINE  EQU 07F4h
OUTHL   EQU 07F1h
        ORG 2000h
        JP loop
        DEFB 0,9,'N',0Dh
loop:   CALL INLINE
        LD HL,names
next:   PUSH DE
cmp:    LD A,(DE)
        LD B,(HL)
        RES 7,B
        CP B
        JR NZ,skip
        INC DE
        BIT 7,(HL)
        INC HL
        JR Z,cmp
        POP DE
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        CALL jphl
        JR loop
skip:   POP DE
skp1:   BIT 7,(HL)
        INC HL
        JR Z,skp1
        INC HL
        INC HL
        LD A,(HL)
        OR A
        JR NZ,next
        CALL keys
        JR loop
jphl:   JP (HL)
names:  DEFM "DUM","P"+80h
        DEFW dump
        DEFM "FIL","L"+80h
        DEFW fill
        DEFM "G","O"+80h
        DEFW go
        DEFB 0
keys:   LD A,(DE)
        LD HL,keytab
ksearch:
        INC HL
        INC HL
        CP (HL)
        INC HL
        JR NZ,ksearch
        DEC HL
        DEC HL
        LD A,(HL)
        DEC HL
        LD L,(HL)
        LD H,A
        JP (HL)
keytab: DEFW plus
        DEFB '+'
        DEFW minus
        DEFB '-'
dump:   LD HL,(185Bh)
        CALL OUTHL
        RET
fill:   LD HL,(185Bh)
        LD (HL),0
        RET
go:     LD HL,(185Bh)
        JP (HL)
plus:   LD A,'+'
        RST 10h
        RET
minus:  LD A,'-'
        RST 10h
        RET
        END
