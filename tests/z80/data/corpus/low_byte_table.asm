; Eine Sprungtabelle aus niederwertigen Bytes, zur Seite der Routinen
; addiert: die Routinen hinter dem JP (HL) erreicht nur der berechnete Sprung.
TASTE   EQU 07FAh
        ORG 2000h
main:   CALL TASTE
        AND 03h
        LD HL,lows
        ADD A,L
        LD L,A
        LD A,(HL)
        LD L,A
        LD H,high routines
        CALL jphl
        JR main
jphl:   JP (HL)
lows:   DEFB low r0, low r1, low r2, low r3
        DEFS 0F0h
routines:
r0:     LD A,'0'
        RST 10h
        RET
r1:     LD A,'1'
        RST 10h
        LD A,'1'
        RST 10h
        RET
r2:     LD HL,1800h
        LD (HL),0
        RET
r3:     LD B,10
r3l:    LD A,'*'
        RST 10h
        DJNZ r3l
        RET
        END
