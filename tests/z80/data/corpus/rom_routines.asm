; Der Anfang eines Monitor-ROMs fuer den AC1 bei 0000h, dessen Tonausgabe
; bei 0287h und Zeitschleife bei 0B90h der Monitor selbst nicht ruft: die
; Programme des Benutzers rufen sie ueber ihre festen Adressen. Dazwischen
; ist der ROM leer (FFh).
STACK   EQU 1856h
        ORG 0000h
        DI
        LD SP,STACK
        JP init
        DEFB 0FFh
        JP inch
        DEFS 10h-$,0FFh
        JP outch
        DEFS 38h-$,0FFh
        JP init
init:   LD A,0CFh
        OUT (06h),A
        LD A,7Fh
        OUT (06h),A
loop:   CALL inch
        CALL outch
        CP 03h
        JR NZ,loop
        HALT
inch:   IN A,(04h)
        BIT 7,A
        JR Z,inch
        AND 7Fh
        RET
outch:  PUSH HL
        LD HL,(1800h)
        LD (HL),A
        DEC HL
        LD (1800h),HL
        POP HL
        RET
        DEFS 0287h-$,0FFh
; Tonausgabe: B Perioden, C Laenge einer Halbperiode
tone:   PUSH AF
tone1:  LD A,01h
        OUT (05h),A
        CALL half
        XOR A
        OUT (05h),A
        CALL half
        DJNZ tone1
        POP AF
        RET
half:   PUSH BC
half1:  DEC C
        JR NZ,half1
        POP BC
        RET
        DEFS 0B90h-$,0FFh
; Zeitschleife von etwa 18 ms
delay:  PUSH BC
        LD BC,0A00h
delay1: DEC BC
        LD A,B
        OR C
        JR NZ,delay1
        POP BC
        RET
        DEFS 0BC0h-$,0FFh
        END
