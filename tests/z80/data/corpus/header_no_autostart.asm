; Ein Programm in einer z80-Datei, deren Startadresse 0000h ist ("kein
; Autostart"): es beginnt an seiner Ladeadresse.
OUTHL   EQU 07F1h
        ORG 4000h
begin:  LD HL,4000h
        LD DE,0
        LD B,0
sum:    LD A,(HL)
        ADD A,E
        LD E,A
        JR NC,next
        INC D
next:   INC HL
        DJNZ sum
        EX DE,HL
        CALL OUTHL
        RET
        END
