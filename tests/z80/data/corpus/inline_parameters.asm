; Unterprogramme, die Daten hinter ihrem Aufruf lesen und ueberspringen:
; ein Text bis zum Byte mit Bit 7 (EX (SP),HL), ein Zeichen der
; Syntaxpruefung wie in einem BASIC, und eine Adresse als Wort (POP HL).
        ORG 2000h
        JP start
        DEFB 0,9,'I',0Dh
start:  LD SP,1856h
        CALL prtxt
        DEFM "EINGABE",":"+80h
        LD HL,buffer
        CALL synchk
        DEFB '('
        CALL getnum
        CALL synchk
        DEFB ')'
        CALL jpword
        DEFW finish
getnum: LD A,(HL)
        SUB '0'
        RET C
        CP 10
        CCF
        RET C
        INC HL
        RET
prtxt:  EX (SP),HL
prloop: LD A,(HL)
        INC HL
        PUSH AF
        AND 7Fh
        RST 10h
        POP AF
        BIT 7,A
        JR Z,prloop
        EX (SP),HL
        RET
synchk: LD A,(HL)
        EX (SP),HL
        CP (HL)
        INC HL
        EX (SP),HL
        JR NZ,snerr
        INC HL
        RET
snerr:  CALL prtxt
        DEFM "SYNTA","X"+80h
        JP 0
jpword: POP HL
        LD E,(HL)
        INC HL
        LD D,(HL)
        EX DE,HL
        JP (HL)
finish: CALL prtxt
        DEFM "EN","D"+80h
        RET
buffer: DEFM "(7)",0
        END
