; Der Anfang eines ROMs bei 0000h: Restart-Vektoren, eine Kopierschleife
; mit Zaehlern, die Zahlen unterhalb der Dateigrenze sind, und eine
; Sprungleiste, die in den Arbeitsspeicher kopiert wird.
        ORG 0000h
rst0:   DI
        JP init
        DEFS 4
rst8:   JP 1802h
        DEFS 5
rst10:  JP 1805h
        DEFS 5
rst18:  JP 1808h
        DEFS 66h-$
nmi:    RETN
init:   LD SP,1856h
        LD HL,vectors
        LD DE,1802h
        LD BC,001Bh
        LDIR
        LD HL,1800h
        LD B,10h
clr:    LD (HL),0
        INC HL
        DJNZ clr
        LD DE,0020h
        LD HL,1000h
        ADD HL,DE
        LD (1800h),HL
        IM 2
        LD A,00h
        LD I,A
        EI
main:   CALL getkey
        CALL putch
        JR main
vectors:
        JP getkey
        JP putch
        JP puttxt
        JP 0
        JP 0
        JP 0
        JP 0
        JP 0
        JP 0
getkey: IN A,(04h)
        BIT 7,A
        JR Z,getkey
        AND 7Fh
        RET
putch:  PUSH HL
        LD HL,(1800h)
        LD (HL),A
        DEC HL
        LD (1800h),HL
        POP HL
        RET
puttxt: EX (SP),HL
ptl:    LD A,(HL)
        INC HL
        CALL putch
        OR A
        JP P,ptl
        EX (SP),HL
        RET
        END
